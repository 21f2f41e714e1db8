#pragma once
#include <QPointer>
#include <QString>

#include "news/status_line.h"
#include "show/fullscreen_form.h"

// The show's bottom panel behind the news display's status line. The news display outlives
// the show's window: once the panel is gone, what the news writes goes nowhere.
class RssPanelStatusLine : public news::StatusLine {
 public:
  explicit RssPanelStatusLine(show::RssPanel& panel) : panel_(&panel) {}

  void SetText(const std::string& text) override {
    if (panel_) panel_->setText(QString::fromStdString(text));
  }
  void SetShown(bool shown) override {
    if (!panel_) return;
    panel_->setVisible(shown);
    if (shown) panel_->raise();
  }
  // Tag 0: nothing of the show; F1 makes it 1 (the status line) again.
  void SwitchShowTextsOff() override {
    if (panel_) panel_->Tag = 0;
  }

 private:
  QPointer<show::RssPanel> panel_;
};
