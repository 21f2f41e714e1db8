#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/runtime.h"
#include "settingsui/click_label.h"
#include "settingsui/dialog_choices.h"
#include "settingsui/form_content.h"

namespace settingsui {

// The settings dialog: who made the saver, the picture options, the exit conditions and the
// read-me; OK stores the choices, Cancel and closing store nothing. Every control carries its
// designer name as object name.
class TDistributeConfigForm : public QDialog {
 public:
  explicit TDistributeConfigForm(core::Runtime& rt, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void CreateOptionsPage(QWidget* panel);
  void CreateExitPage(QWidget* panel);
  void CreateReadmePage(QWidget* panel);

  void FormShow();
  void ShowContactLabels(const ContactLabels& contact);
  void ShowBanner(const BannerPlan& plan);
  void ShowCursorCheckClick();
  DialogChoices Choices() const;
  void BtnOKClick();
  void Button1Click();
  void TextWebsiteClick(const QWidget* sender);
  void BannerImageClick();

  core::Runtime& rt_;
  bool shown_ = false;

  QFrame* Shape1 = nullptr;
  ClickLabel* BannerImage = nullptr;
  QLabel* title_label = nullptr;
  ClickLabel* AuthorLabel = nullptr;
  ClickLabel* WebsiteLabel = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QComboBox* sizeCb = nullptr;
  QComboBox* sequenceCb = nullptr;
  QSpinBox* SpeedEdit = nullptr;
  QSpinBox* IntervalEdit = nullptr;
  QCheckBox* PlayMusicCheck = nullptr;
  QCheckBox* RssCheck = nullptr;
  QCheckBox* CaptionCheck = nullptr;
  QCheckBox* MouseMoveCheck = nullptr;
  QCheckBox* MousePressCheck = nullptr;
  QCheckBox* KeyboardCheck = nullptr;
  QCheckBox* ShowCursorCheck = nullptr;
  QCheckBox* EscKeyCheck = nullptr;
  QPlainTextEdit* memo1 = nullptr;
  // The designer names "_Textorvane", "_TextWebsite" and "_BtnOK" are the object names; a
  // leading underscore before a capital is reserved in C++, so the members drop it.
  QLabel* Textorvane = nullptr;
  ClickLabel* TextWebsite = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* Button1 = nullptr;
};

}  // namespace settingsui
