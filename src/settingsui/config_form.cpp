/*
 * Fills the settings dialog from the saver's runtime and hands the user's choices back. The
 * constructor builds the controls and centres the window; the first show event runs FormShow,
 * which spreads a prepared FormContent over the controls, the contact labels and the banner.
 * Clicks on the links and the banner end in OpenAddress. OK gathers the controls into a
 * DialogChoices for StoreChoices and closes, while Cancel only closes.
 */
#include "settingsui/config_form.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include "core/display_text.h"
#include "core/file_helpers.h"
#include "settingsui/banner.h"
#include "settingsui/flat_style.h"
#include "settingsui/open_address.h"

namespace settingsui {
namespace {

constexpr int kLabelRightEdge = 476;

// Texts of the saver's settings and read-me, whatever they were written in.
QString ScreenText(const std::string& text) { return QString::fromStdString(core::DisplayText(text)); }

// The label takes the size of its text first: one 100 pixels wide then starts at 376 and ends at
// 476.
void RightAlign(QLabel* label) {
  label->adjustSize();
  label->move(kLabelRightEdge - label->width(), label->y());
}

}  // namespace

TDistributeConfigForm::TDistributeConfigForm(core::Runtime& rt, QWidget* parent)
    : QDialog(parent), rt_(rt) {
  // The style is the application's: it carries the flat check boxes and the short tooltip pause.
  if (!dynamic_cast<FlatStyle*>(QApplication::style())) QApplication::setStyle(new FlatStyle);
  CreateControls();
  // Set after the controls exist: children created under a style sheet would not inherit the
  // window's font.
  setStyleSheet(FlatStyleSheet());
  if (const QScreen* screen = this->screen())
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TDistributeConfigForm::showEvent(QShowEvent* event) {
  // A dialog hidden and shown again gets another show event. Filling it a second time would
  // overwrite the user's changes and could lift CaptionCheck by another 15 pixels.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TDistributeConfigForm::keyPressEvent(QKeyEvent* event) {
  // The form has no cancel button binding: Esc does not close it.
  if (event->key() == Qt::Key_Escape) return;
  // Other keys go on to QDialog, where Enter presses the default button.
  QDialog::keyPressEvent(event);
}

void TDistributeConfigForm::FormShow() {
  PageControl1->setCurrentIndex(0);
  const FormContent c = PrepareFormContent(rt_);
  title_label->setText(ScreenText(c.title));
  title_label->adjustSize();

  QString readme = ScreenText(c.readme);
  readme.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only one final line break is dropped: a text ending in two keeps the first.
  if (readme.endsWith(QLatin1Char('\n'))) readme.chop(1);
  memo1->setPlainText(readme);

  sizeCb->setCurrentIndex(c.sizeIndex);
  sequenceCb->setCurrentIndex(c.sequenceIndex);
  // The spin boxes clamp to their ranges, 1 to 1000 here and 1 to 5 for the speed: an interval of
  // 0 shows as 1, and Choices then reports 1.
  IntervalEdit->setValue(c.interval);
  SpeedEdit->setValue(c.speed);

  CaptionCheck->setVisible(c.caption.visible);
  CaptionCheck->setChecked(c.caption.ticked);
  PlayMusicCheck->setVisible(c.music.visible);
  PlayMusicCheck->setChecked(c.music.ticked);
  RssCheck->setVisible(c.rss.visible);
  RssCheck->setChecked(c.rss.ticked);
  if (c.captionMovedUp) CaptionCheck->move(CaptionCheck->x(), CaptionCheck->y() - 15);

  MouseMoveCheck->setChecked(c.mouseMove);
  MousePressCheck->setChecked(c.mousePress);
  KeyboardCheck->setChecked(c.keyboardPress);
  ShowCursorCheck->setChecked(c.showCursor);
  EscKeyCheck->setChecked(c.onlyEscKeyExit);
  // Called directly because `toggled` fires only on a change: if the ticks above match the boxes'
  // initial state, no signal sets what is enabled.
  ShowCursorCheckClick();

  Textorvane->setVisible(c.creditVisible);
  TextWebsite->setVisible(c.creditVisible);

  if (!c.optionTabsVisible) {
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, false);
  }
  PageControl1->setTabVisible(2, c.readmeTabVisible);
  if (c.openOnReadme) {
    PageControl1->setCurrentIndex(2);
    // The active page shows even when its tab is hidden (an empty read-me page).
    PageControl1->widget(2)->show();
  }

  ShowContactLabels(c.contact);
  ShowBanner(c.banner);
  // Aligned last, since the texts and the link font set by ShowContactLabels decide the widths.
  RightAlign(WebsiteLabel);
  RightAlign(AuthorLabel);
}

void TDistributeConfigForm::ShowContactLabels(const ContactLabels& contact) {
  AuthorLabel->setText(ScreenText(contact.authorText));
  WebsiteLabel->setText(ScreenText(contact.websiteText));
  WebsiteLabel->setToolTip(ScreenText(contact.websiteHint));
  if (contact.authorIsLink) {
    AuthorLabel->setFont(WebsiteLabel->font());
    AuthorLabel->setPalette(WebsiteLabel->palette());
    AuthorLabel->setCursor(WebsiteLabel->cursor());
    AuthorLabel->setToolTip(ScreenText(contact.authorHint));
    AuthorLabel->onClick = [this] { TextWebsiteClick(AuthorLabel); };
  }
  // Only the height matters here; RightAlign later sets x and keeps y.
  if (contact.authorOnWebsiteLine) AuthorLabel->move(AuthorLabel->x(), WebsiteLabel->y());
}

void TDistributeConfigForm::ShowBanner(const BannerPlan& plan) {
  if (plan.picturePath.empty()) return;
  // Read by its bytes: a name written on Windows need not be UTF-8, which a QString assumes.
  std::string bytes;
  // An unreadable file or an undecodable picture leaves the banner hidden, as CreateControls made
  // it.
  if (!core::ReadWholeFile(plan.picturePath, bytes)) return;
  const QImage picture = QImage::fromData(QByteArray::fromStdString(bytes));
  if (picture.isNull()) return;
  BannerImage->setPixmap(QPixmap::fromImage(picture));
  // Once raised, the banner also receives the clicks meant for the labels it covers.
  if (plan.inFront) BannerImage->raise();
  BannerImage->setToolTip(ScreenText(plan.hint));
  BannerImage->show();
  if (plan.handCursor) BannerImage->setCursor(Qt::PointingHandCursor);
}

void TDistributeConfigForm::ShowCursorCheckClick() {
  const bool enabled = EventExitsEnabled(ShowCursorCheck->isChecked(), EscKeyCheck->isChecked());
  // Disabling a box keeps its tick, so Choices still reports it.
  for (QCheckBox* box : {MouseMoveCheck, MousePressCheck, KeyboardCheck}) box->setEnabled(enabled);
}

DialogChoices TDistributeConfigForm::Choices() const {
  // Controls hidden by FormShow are read as well, so their values go back as they were loaded.
  DialogChoices d;
  d.mouseMove = MouseMoveCheck->isChecked();
  d.mousePress = MousePressCheck->isChecked();
  d.keyboardPress = KeyboardCheck->isChecked();
  d.showCursor = ShowCursorCheck->isChecked();
  d.onlyEscKeyExit = EscKeyCheck->isChecked();
  d.interval = IntervalEdit->value();
  d.sizeIndex = sizeCb->currentIndex();
  d.sequenceIndex = sequenceCb->currentIndex();
  d.speed = SpeedEdit->value();
  d.playMusic = PlayMusicCheck->isChecked();
  d.useFeed = RssCheck->isChecked();
  d.showCaption = CaptionCheck->isChecked();
  return d;
}

void TDistributeConfigForm::BtnOKClick() {
  StoreChoices(rt_, Choices());
  close();
}

void TDistributeConfigForm::Button1Click() { close(); }

void TDistributeConfigForm::TextWebsiteClick(const QWidget* sender) {
  // The tool tip doubles as the address, so changing a label's hint changes where its click leads.
  OpenAddress(sender->toolTip().toStdString());
}

void TDistributeConfigForm::BannerImageClick() {
  OpenAddress(BannerAddress(rt_.SaverSetting.Build_BannerURL));
}

}  // namespace settingsui
