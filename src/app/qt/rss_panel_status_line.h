#pragma once
#include <QPointer>
#include <QString>

#include "news/status_line.h"
#include "show/qt/fullscreen_form.h"

// The show's bottom panel behind the news display's status line: the panel's widget and its
// Tag, which the show keeps and which lives as long as the panel. The news display outlives
// the show's window: once the panel is gone, what the news writes goes nowhere.
class RssPanelStatusLine : public news::StatusLine {
 public:
  RssPanelStatusLine(show::RssPanel& panel, int& panelTag) : panel_(&panel), tag_(panelTag) {}

  void SetText(const std::string& text) override {
    if (panel_) panel_->setText(QString::fromStdString(text));
  }
  void SetShown(bool shown) override {
    if (!panel_) return;
    panel_->setVisible(shown);
    if (shown) panel_->raise();
  }
  // Nothing of the show on the panel; F1 brings the status line back.
  void SwitchShowTextsOff() override {
    if (panel_) tag_ = show::kPanelFree;
  }

 private:
  QPointer<show::RssPanel> panel_;
  int& tag_;
};
