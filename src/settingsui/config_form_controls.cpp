// The dialog's controls: places, captions, fonts and colours.
#include <QGroupBox>
#include <QVBoxLayout>

#include "settingsui/config_form.h"

namespace settingsui {
namespace {

// The window has a fixed size and the places below are plain pixel coordinates inside it or inside
// a panel or group box, so a new size means moving controls by hand.
constexpr int kClientWidth = 503;
constexpr int kClientHeight = 350;
// The window's own font; fontconfig gives its metric twin where the family is not installed.
const QString kWindowFont = QStringLiteral("Arial");

// Sized in pixels and not in points, so that the text does not outgrow the fixed coordinates when
// the screen's resolution setting differs.
QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The colour goes into the palette, from where ShowContactLabels can copy it to another label. A
// plain QFrame draws its lines in WindowText too, which is how Shape1 gets its coloured outline.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// Qt constructors take the parent last, so the extra arguments go in front of it:
// Make<QCheckBox>(panel, name, text) calls QCheckBox(text, panel). The parent owns the widget and
// deletes it.
template <typename W, typename... Args>
W* Make(QWidget* parent, const char* name, Args&&... args) {
  W* widget = new W(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
  QLabel* label = new QLabel(text, parent);
  label->move(x, y);
  // No layout manages these labels, so each must be given the size of its text here.
  label->adjustSize();
  return label;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, int x, int y) {
  QCheckBox* box = Make<QCheckBox>(parent, name, text);
  box->move(x, y);
  box->adjustSize();
  return box;
}

QSpinBox* Spin(QWidget* parent, const char* name, int x, int y, int low, int high) {
  QSpinBox* spin = Make<QSpinBox>(parent, name);
  spin->setGeometry(x, y, 60, 21);
  // The range is also what limits the values FormShow sets later.
  spin->setRange(low, high);
  return spin;
}

QComboBox* DropDown(QWidget* parent, const char* name, int x, int y, const QStringList& items) {
  QComboBox* combo = Make<QComboBox>(parent, name);
  combo->setGeometry(x, y, 121, 21);
  combo->addItems(items);
  return combo;
}

// A page of the page control: a white panel filling it, which holds the page's controls.
QWidget* AddPage(QTabWidget* pages, const char* name, const QString& caption) {
  QWidget* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  QFrame* panel = new QFrame(page);
  // A dynamic property, which a style sheet can select on, tells these panels from other frames
  // such as Shape1.
  panel->setProperty("whitePanel", true);
  layout->addWidget(panel);
  // The page joins the tab widget before the caller fills the panel, so the controls made there
  // inherit the window's font and measure themselves in it.
  pages->addTab(page, caption);
  return panel;
}

}  // namespace

// The order of creation is the stacking order: siblings made later lie on top. The frame and the
// banner therefore come first, and the title and contact labels show over them unless ShowBanner
// raises the banner.
void TDistributeConfigForm::CreateControls() {
  setWindowTitle(QStringLiteral("Image Saver Setting"));
  // A dialog border with the system menu only: no minimise or maximise, fixed size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  // Set before any control is made, because several call adjustSize at once and need the inherited
  // font for a correct width.
  setFont(PixelFont(kWindowFont, 11));

  Shape1 = Make<QFrame>(this, "Shape1");
  Shape1->setGeometry(18, 14, 468, 60);
  Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetTextColour(Shape1, QColor(0x40, 0x80, 0x80));

  BannerImage = Make<ClickLabel>(this, "BannerImage");
  BannerImage->setGeometry(18, 14, 468, 60);
  // The banner has the rectangle of Shape1, and its picture is stretched to 468 by 60 whatever its
  // proportions: one of 234 by 60 appears twice as wide.
  BannerImage->setScaledContents(true);
  // Stays hidden until ShowBanner has a picture it could decode.
  BannerImage->hide();
  BannerImage->onClick = [this] { BannerImageClick(); };

  title_label = Make<QLabel>(this, "title_label");
  title_label->move(28, 24);
  title_label->setFont(PixelFont(QStringLiteral("Comic Sans MS"), 19));
  title_label->setTextFormat(Qt::PlainText);  // the saver's texts show as they stand

  AuthorLabel = Make<ClickLabel>(this, "AuthorLabel");
  // The x is provisional: the text is not known yet, and RightAlign places the label once FormShow
  // has set it.
  AuthorLabel->move(476, 36);
  // By default QLabel guesses the format and would show a name such as <b>x</b> in bold.
  AuthorLabel->setTextFormat(Qt::PlainText);

  WebsiteLabel = Make<ClickLabel>(this, "WebsiteLabel");
  WebsiteLabel->move(476, 51);
  WebsiteLabel->setTextFormat(Qt::PlainText);
  QFont linkFont = PixelFont(kWindowFont, 12);
  linkFont.setUnderline(true);
  WebsiteLabel->setFont(linkFont);
  SetTextColour(WebsiteLabel, QColor(0x37, 0x37, 0xff));
  WebsiteLabel->setCursor(Qt::PointingHandCursor);
  WebsiteLabel->onClick = [this] { TextWebsiteClick(WebsiteLabel); };

  PageControl1 = Make<QTabWidget>(this, "PageControl1");
  PageControl1->setGeometry(17, 85, 468, 220);
  // FormShow addresses the pages by index, 0 for Options, 1 for Exit Conditions and 2 for Readme,
  // so these three calls must keep their order.
  CreateOptionsPage(AddPage(PageControl1, "TabSheet1", QStringLiteral("Options")));
  CreateExitPage(AddPage(PageControl1, "TabSheet2", QStringLiteral("Exit Conditions")));
  CreateReadmePage(AddPage(PageControl1, "TabSheet3", QStringLiteral("Readme")));

  const QColor grey(0x80, 0x80, 0x80);
  Textorvane = Make<QLabel>(this, "_Textorvane", QStringLiteral("- Powered by"));
  Textorvane->move(30, 322);
  Textorvane->adjustSize();
  SetTextColour(Textorvane, grey);

  const QString maker = QStringLiteral(ORVANE_MAKER_HOMEPAGE);
  TextWebsite = Make<ClickLabel>(this, "_TextWebsite", maker);
  TextWebsite->move(95, 322);
  // A copy of the window's font, which keeps its family and size and adds only the underline.
  QFont underlined = font();
  underlined.setUnderline(true);
  TextWebsite->setFont(underlined);
  TextWebsite->adjustSize();
  SetTextColour(TextWebsite, grey);
  TextWebsite->setCursor(Qt::PointingHandCursor);
  TextWebsite->setToolTip(maker);
  TextWebsite->onClick = [this] { TextWebsiteClick(TextWebsite); };

  // The ampersand is not shown; it makes Alt+O press the button.
  BtnOK = Make<QPushButton>(this, "_BtnOK", QStringLiteral("&OK"));
  BtnOK->setGeometry(319, 315, 73, 25);
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

  Button1 = Make<QPushButton>(this, "Button1", QStringLiteral("&Cancel"));
  Button1->setGeometry(401, 315, 73, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TDistributeConfigForm::CreateOptionsPage(QWidget* panel) {
  auto* images = Make<QGroupBox>(panel, "GroupBox1", QStringLiteral("Image Options"));
  images->setGeometry(8, 6, 222, 104);
  Caption(images, QStringLiteral("Image size:"), 14, 31);
  // FormShow and Choices exchange the index and not the text: 0 is Optimization, 3 is Fullscreen.
  // An item inserted in the middle would shift the meaning of those after it.
  sizeCb = DropDown(images, "sizeCb", 85, 28,
                    {QStringLiteral("Optimization"), QStringLiteral("Original"),
                     QStringLiteral("Stretch"), QStringLiteral("Fullscreen")});
  Caption(images, QStringLiteral("Sequence:"), 14, 67);
  sequenceCb = DropDown(images, "sequenceCb", 85, 64,
                        {QStringLiteral("In order"), QStringLiteral("Shuffle"),
                         QStringLiteral("Intelligent")});

  auto* effects = Make<QGroupBox>(panel, "GroupBox2", QStringLiteral("Effects"));
  effects->setGeometry(238, 6, 218, 104);
  Caption(effects, QStringLiteral("Transition speed:"), 14, 31);
  SpeedEdit = Spin(effects, "SpeedEdit", 132, 28, 1, 5);
  Caption(effects, QStringLiteral("Redraw interval (sec):"), 14, 67);
  IntervalEdit = Spin(effects, "IntervalEdit", 132, 64, 1, 1000);

  PlayMusicCheck = Check(panel, "PlayMusicCheck", QStringLiteral("Play background music"), 296, 125);
  RssCheck = Check(panel, "RssCheck", QStringLiteral("Display RSS content"), 296, 141);
  // The last of three rows 16 pixels apart. When FormShow lifts it by 15 it lands at 142, about
  // level with RssCheck at 141.
  CaptionCheck = Check(panel, "CaptionCheck", QStringLiteral("Show Image Caption"), 296, 157);
}

void TDistributeConfigForm::CreateExitPage(QWidget* panel) {
  auto* exits = Make<QGroupBox>(panel, "GroupBox3", QStringLiteral("Saver Exit Conditions"));
  exits->setGeometry(8, 6, 448, 100);
  MouseMoveCheck = Check(exits, "MouseMoveCheck", QStringLiteral("Mouse Move Event"), 20, 21);
  MousePressCheck = Check(exits, "MousePressCheck", QStringLiteral("Mouse Button Press"), 20, 45);
  KeyboardCheck = Check(exits, "KeyboardCheck", QStringLiteral("Keyboard Button Press"), 20, 69);
  // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
  ShowCursorCheck = Check(panel, "ShowCursorCheck",
                          QStringLiteral("Show mouse cursor && Ignore mouse events"), 40, 127);
  EscKeyCheck = Check(panel, "EscKeyCheck", QStringLiteral("Exit only when press ESC key "), 40, 152);
  // The handler looks only at ShowCursorCheck and EscKeyCheck, so a toggle of the other three just
  // sets the same state again. `toggled` also fires when code changes a tick, as FormShow does.
  for (QCheckBox* box : {MouseMoveCheck, MousePressCheck, KeyboardCheck, ShowCursorCheck, EscKeyCheck})
    connect(box, &QCheckBox::toggled, this, [this] { ShowCursorCheckClick(); });
}

void TDistributeConfigForm::CreateReadmePage(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  // FormShow fills it with setPlainText, so markup in a read-me appears as written.
  memo1 = Make<QPlainTextEdit>(panel, "memo1");
  memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(memo1);
}

}  // namespace settingsui
