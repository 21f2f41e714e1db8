// The settings dialog driven the way a person uses it: clicks and key presses on its controls,
// then what OK or Cancel left in the settings file and the per-user store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include "platform/registry.h"
#include "../support/test_pictures.h"
#include "saver_fixtures.h"
#include "settingsui/config_form.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempTree;

// Collects the addresses the dialog hands to the desktop instead of starting a browser.
class OpenedAddresses : public QObject {
  Q_OBJECT
 public:
  // Qt finds the handler by the name "Open" at run time, so renaming the slot breaks this without
  // a compile error.
  OpenedAddresses() {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  // Handlers are registered for the whole process, so they must go with this object or later tests
  // would still be routed here.
  ~OpenedAddresses() override {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  // In the order of the clicks; the tests compare the whole list, which also catches an address
  // opened twice.
  QStringList urls;

 public slots:
  void Open(const QUrl& url) { urls << url.toString(); }
};

// A shown dialog over a started saver.
class Dialog {
 public:
  // Returns only once the window is on screen, so that the clicks that follow meet controls that
  // are laid out and visible.
  explicit Dialog(const std::string& exe, const TempTree& tree)
      : rt(testing_support::StartSaver(tree, exe)) {
    testing_support::EnsureApplication();
    form = std::make_unique<settingsui::TDistributeConfigForm>(*rt);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // Looks a control up by its Qt object name. A wrong name or type records a failure with the name
  // and gives null.
  template <typename W>
  W* Get(const char* name) const {
    W* widget = form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
  }

  // Clicks the tab itself, in the tab bar's own coordinates. Call it before using a control on
  // another page, as a person would have to.
  void ShowPage(int index) const {
    QTabBar* bar = Get<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  // Clicks near the left edge, where the box is drawn: at a height of 20 that is the point (10,
  // 10). The middle of a wide check box may lie beyond its text, where a click does nothing.
  void Tick(const char* name) const {
    QCheckBox* box = Get<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
  }
  // The click lands at the left, away from the arrow buttons, and gives the focus. Ctrl+A then
  // selects the old value so that typing replaces it: 3 becomes 25, not 253 or 325.
  void TypeInto(const char* name, const char* text) const {
    QSpinBox* spin = Get<QSpinBox>(name);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, spin->height() / 2));
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(text));
  }
  void Press(const char* button) const { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }
  void ClickLabel(const char* name) const {
    QLabel* label = Get<QLabel>(name);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
  }

  // Declared before the form, so it is destroyed after it: the form is built on this runtime.
  std::unique_ptr<core::Runtime> rt;
  std::unique_ptr<settingsui::TDistributeConfigForm> form;
};

// The interval, size and mouse values differ from what EditLikeAPerson enters (25, 1 and 1), so
// each edit shows in the result. Lines end in \n alone while the dialog writes \r\n, so a match
// that includes \r\n proves the line was written anew.
const std::string kSettings =
    "[Set]\nImageInterval=3\nImageSize=0\nMouseMove=0\nuseeffects=1,2,3,\nAuthor=Ann\n"
    "Website=http://www.example.com/ann\n[Pictures]\na.jpg=1\nb.jpg=1\n";

// Ticks "Mouse Move Event", types an interval of 25 and picks "Original" by keyboard.
void EditLikeAPerson(const Dialog& d) {
  d.TypeInto("IntervalEdit", "25");
  // ImageSize=0 starts the box at its first entry, so one step down gives index 1.
  QTest::keyClick(d.Get<QComboBox>("sizeCb"), Qt::Key_Down);
  d.ShowPage(1);
  d.Tick("MouseMoveCheck");
}

// An unpackaged saver keeps its settings in the .002 file in its own folder, so OK must rewrite
// that file and leave no per-user store behind.
TEST(SettingsDialog, OkRewritesTheSettingsFileOfAnUnpackagedSaver) {
  TempTree tree;
  const std::string exe = testing_support::UnpackagedSaver(tree, kSettings);
  Dialog d(exe, tree);
  // The settings name no ScrName, so the title falls back to this text.
  EXPECT_EQ(d.Get<QLabel>("title_label")->text(), "Screensaver Setting");
  EXPECT_FALSE(d.Get<QCheckBox>("CaptionCheck")->isVisibleTo(d.form.get()));

  EditLikeAPerson(d);
  // Checked before OK, so that input which never reached the controls is told apart from a failure
  // to save.
  EXPECT_EQ(d.Get<QSpinBox>("IntervalEdit")->value(), 25);
  EXPECT_EQ(d.Get<QComboBox>("sizeCb")->currentIndex(), 1);
  d.Press("_BtnOK");
  EXPECT_FALSE(d.form->isVisible());

  const std::string file = ReadFile(tree.Path("saver/My Saver.002"));
  EXPECT_NE(file.find("ImageInterval=25\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("ImageSize=1\r\n"), std::string::npos);
  EXPECT_NE(file.find("MouseMove=1\r\n"), std::string::npos);
  EXPECT_NE(file.find("ForceHide=1\r\n"), std::string::npos);  // the hidden caption box
  // What the dialog does not own stays.
  EXPECT_NE(file.find("useeffects=1,2,3,\r\n"), std::string::npos);
  // Matched as one block: the section keeps its entries, their order and nothing in between.
  EXPECT_NE(file.find("[Pictures]\r\na.jpg=1\r\nb.jpg=1\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(tree.env.configHome + "/orvane/user.reg"));
}

// Settings and read-me files made on Windows are usually in Windows-1252: their letters show
// as written, and OK writes their bytes back as they were. UTF-8 ones show the same.
TEST(SettingsDialog, TextsInWindows1252OrUtf8ShowTheirLettersAndKeepTheirBytes) {
  struct Case {
    const char* what;
    std::string name, author, caption, readme;
  };
  // Some literals are split before an "e" because it is a hex digit: "\xE9e" would be read as a
  // single escape too large for a char. The bytes \x93, \x94 and \x80 are curly quotes and the
  // euro sign in Windows-1252 but control characters in Latin-1, so decoding as Latin-1 would fail
  // here.
  const Case cases[] = {
      {"Windows-1252", "Caf\xE9 \x93\xD6lberg\x94", "J\xF6rg", "Cr\xE8me br\xFBl\xE9" "e",
       "Gr\xFC\xDF Gott!\r\nPreis: 5 \x80\r\n"},
      {"UTF-8", "Caf\xC3\xA9 \xE2\x80\x9C\xC3\x96lberg\xE2\x80\x9D", "J\xC3\xB6rg",
       "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "Gr\xC3\xBC\xC3\x9F Gott!\r\nPreis: 5 \xE2\x82\xAC\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    tree.Write("saver/readme.txt", c.readme);
    const std::string exe = testing_support::UnpackagedSaver(
        tree, "[Set]\nScrName=" + c.name + "\nAuthor=" + c.author + "\n[captions]\na.jpg=" + c.caption + "\n");
    Dialog d(exe, tree);
    // One expected text serves both cases: the encoding of the file must not show in the dialog.
    EXPECT_EQ(d.Get<QLabel>("title_label")->text(), QString::fromUtf8("Caf\u00E9 \u201C\u00D6lberg\u201D"));
    EXPECT_EQ(d.Get<QLabel>("AuthorLabel")->text(), QString::fromUtf8("J\u00F6rg"));
    // The text control gives line breaks as \n, and the file's last line break does not show as an
    // extra line.
    EXPECT_EQ(d.Get<QPlainTextEdit>("memo1")->toPlainText(),
              QString::fromUtf8("Gr\u00FC\u00DF Gott!\nPreis: 5 \u20AC"));

    // An edit that must turn up in the file proves that OK rewrote it; otherwise the byte checks
    // below could pass on a file left alone.
    d.TypeInto("IntervalEdit", "25");
    d.Press("_BtnOK");
    const std::string file = ReadFile(tree.Path("saver/My Saver.002"));
    EXPECT_NE(file.find("ImageInterval=25\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("ScrName=" + c.name + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Author=" + c.author + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[captions]\r\na.jpg=" + c.caption + "\r\n"), std::string::npos) << file;
    EXPECT_EQ(ReadFile(tree.Path("saver/readme.txt")), c.readme);
  }
}

// A packaged saver's choices go to the per-user store as registry values, under a key named after
// the saver's file. The run's unpacked settings copy is updated too.
TEST(SettingsDialog, OkOfAPackagedSaverStoresThePerUserValues) {
  TempTree tree;
  const std::string readme = tree.Write("content/readme.txt", "Line one\r\nLine two\r\n");
  const std::string exe = testing_support::PackagedSaver(
      tree, kSettings + "[Caption]\nPosition=0\n[captions]\na.jpg=First\n", {readme});
  ASSERT_FALSE(exe.empty());
  Dialog d(exe, tree);
  // Stops here if the saver was not taken as packaged, since the checks below would then look in
  // the wrong place.
  ASSERT_TRUE(d.rt->Packaged);
  EXPECT_EQ(d.Get<QPlainTextEdit>("memo1")->toPlainText(), "Line one\nLine two");
  QCheckBox* caption = d.Get<QCheckBox>("CaptionCheck");
  EXPECT_TRUE(caption->isVisibleTo(d.form.get()));
  EXPECT_TRUE(caption->isChecked());
  // The box starts ticked, as checked above, so this click clears it.
  d.Tick("CaptionCheck");  // captions off

  EditLikeAPerson(d);
  d.Press("_BtnOK");

  const std::string store = tree.env.configHome + "/orvane/user.reg";
  ASSERT_TRUE(std::filesystem::exists(store));
  // Opened with the tree's own environment, so the key comes from the store inside the tree and
  // not from the real user's.
  const auto key = platform::Registry(tree.env).OpenKey(platform::Hive::CurrentUser,
                                                        "\\Software\\Quillant\\My Saver.scr");
  ASSERT_TRUE(key) << ReadFile(store);
  // Gives -1 for a value that is missing or of another type, which no check below expects, so the
  // test reports it and goes on to the other values.
  auto dword = [&](const char* name) {
    const auto value = key->Value(name);
    EXPECT_TRUE(value && value->type == platform::RegistryValue::Type::Dword) << name;
    return value ? static_cast<int>(value->dword) : -1;
  };
  EXPECT_EQ(dword("ImageInterval"), 25);
  EXPECT_EQ(dword("ImageSize"), 1);
  EXPECT_EQ(dword("MouseMoveExit"), 1);
  // The settings hold no mouse press, sequence or effect speed entry and the test touches no such
  // control: OK stores the defaults as well as the edits.
  EXPECT_EQ(dword("MousePressExit"), 1);
  EXPECT_EQ(dword("CaptionForceHide"), 0);  // holds "captions shown"
  EXPECT_EQ(dword("ImageSequence"), 1);
  EXPECT_EQ(dword("EffectSpeed2"), 3);
  // Pins the size of the whole set, so a value added to or dropped from what OK stores has to be
  // changed here too.
  EXPECT_EQ(key->Values().size(), 13u);
  // The unpacked settings copy took the caption position the box gave it.
  EXPECT_NE(ReadFile(d.rt->SettingsFile).find("Position=3\r\n"), std::string::npos);
}

TEST(SettingsDialog, CancelStoresNothing) {
  TempTree tree;
  for (const bool packaged : {false, true}) {
    SCOPED_TRACE(packaged ? "packaged" : "unpackaged");
    const std::string exe = packaged ? testing_support::PackagedSaver(tree, kSettings)
                                     : testing_support::UnpackagedSaver(tree, kSettings);
    const std::string before = ReadFile(tree.Path("saver/My Saver.002"));
    Dialog d(exe, tree);
    // Read once the dialog is up, because the path of the run's settings file comes from the
    // started runtime.
    const std::string unpacked = ReadFile(d.rt->SettingsFile);
    // Real edits come first, so that Cancel has something to throw away.
    EditLikeAPerson(d);
    d.Press("Button1");
    EXPECT_FALSE(d.form->isVisible());
    EXPECT_EQ(ReadFile(tree.Path("saver/My Saver.002")), before);
    EXPECT_EQ(ReadFile(d.rt->SettingsFile), unpacked);
    EXPECT_FALSE(std::filesystem::exists(tree.env.configHome + "/orvane/user.reg"));
  }
}

TEST(SettingsDialog, UnwritableFilesLoseNothing) {
  TempTree tree;
  {
    SCOPED_TRACE("read-only settings file");
    const std::string exe = testing_support::UnpackagedSaver(tree, kSettings);
    const std::string file = tree.Path("saver/My Saver.002");
    ::chmod(file.c_str(), 0444);
    Dialog d(exe, tree);
    EditLikeAPerson(d);
    d.Press("_BtnOK");
    EXPECT_FALSE(d.form->isVisible());
    // Equal to the byte, \n line ends included, so not even a partial rewrite took place.
    EXPECT_EQ(ReadFile(file), kSettings);
  }
  {
    SCOPED_TRACE("per-user store that cannot be written");
    // Its folder's place is taken by a file, which must survive untouched.
    tree.Write("home/.config/orvane", "not a folder");
    // Reuses the tree after the first dialog is gone; the block ends its lifetime before this
    // saver starts.
    const std::string exe = testing_support::PackagedSaver(tree, kSettings);
    Dialog d(exe, tree);
    EditLikeAPerson(d);
    d.Press("_BtnOK");
    EXPECT_FALSE(d.form->isVisible());
    EXPECT_EQ(ReadFile(tree.env.configHome + "/orvane"), "not a folder");
    // The settings copy of the run is still written.
    EXPECT_NE(ReadFile(d.rt->SettingsFile).find("ImageInterval=25\r\n"), std::string::npos);
  }
}

// No control is touched here: loading alone brings the values into range, and OK stores what the
// controls then hold. An interval of 5000 becomes 1000 and an effect speed of 0 becomes 1.
TEST(SettingsDialog, OutOfRangeValuesAreStoredAsTheControlsHoldThem) {
  TempTree tree;
  const std::string exe = testing_support::UnpackagedSaver(
      tree, "[Set]\nImageSize=4\nImageInterval=5000\nEffectSpeed2=0\n");
  Dialog d(exe, tree);
  // The box has no entry for size 4, so nothing is selected. The index -1 is later stored as 255,
  // which is -1 as an unsigned byte.
  EXPECT_EQ(d.Get<QComboBox>("sizeCb")->currentIndex(), -1);
  EXPECT_EQ(d.Get<QComboBox>("sizeCb")->currentText(), "");
  d.Press("_BtnOK");
  const std::string file = ReadFile(tree.Path("saver/My Saver.002"));
  EXPECT_NE(file.find("ImageSize=255\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("ImageInterval=1000\r\n"), std::string::npos);
  EXPECT_NE(file.find("EffectSpeed2=1\r\n"), std::string::npos);
}

TEST(SettingsDialog, EscOnlyAndCursorBoxesDisableTheEventBoxesKeepingTheirTicks) {
  TempTree tree;
  Dialog d(testing_support::UnpackagedSaver(tree, "[Set]\nMouseMove=1\nMousePress=0\n"), tree);
  d.ShowPage(1);
  const char* events[] = {"MouseMoveCheck", "MousePressCheck", "KeyboardCheck"};
  // Counts how many of the three event boxes can be used; isEnabled adds 1 or 0.
  auto enabled = [&] {
    int n = 0;
    for (const char* name : events) n += d.Get<QCheckBox>(name)->isEnabled();
    return n;
  };
  EXPECT_EQ(enabled(), 3);
  d.Tick("EscKeyCheck");
  EXPECT_EQ(enabled(), 0);
  d.Tick("ShowCursorCheck");
  // Unticks Esc while the cursor box is ticked. The event boxes come back only when both are
  // clear, so the order of these clicks matters.
  d.Tick("EscKeyCheck");
  EXPECT_EQ(enabled(), 0);  // the cursor box still holds them
  d.Tick("ShowCursorCheck");
  EXPECT_EQ(enabled(), 3);
  // The file sets one box on and one off and leaves the keyboard box at its default, so clearing
  // or ticking them all on the way would show here.
  EXPECT_TRUE(d.Get<QCheckBox>("MouseMoveCheck")->isChecked());
  EXPECT_FALSE(d.Get<QCheckBox>("MousePressCheck")->isChecked());
  EXPECT_TRUE(d.Get<QCheckBox>("KeyboardCheck")->isChecked());
}

TEST(SettingsDialog, LinksOpenTheirAddresses) {
  TempTree tree;
  // Declared outside the blocks so that it outlives each dialog and gathers the clicks of all
  // three.
  OpenedAddresses opened;
  {
    Dialog d(testing_support::UnpackagedSaver(tree, kSettings), tree);
    QLabel* website = d.Get<QLabel>("WebsiteLabel");
    EXPECT_EQ(website->text(), "www.example.com/ann");
    // The right edge stays at 476 whatever the text's width, so the position has to follow from
    // the width.
    EXPECT_EQ(website->x() + website->width(), 476);
    d.ClickLabel("WebsiteLabel");
    d.ClickLabel("_TextWebsite");
    EXPECT_EQ(d.Get<QLabel>("_TextWebsite")->text(), ORVANE_TEST_MAKER_HOMEPAGE);
  }
  {
    // Without a website the same label shows the e-mail address, and a click opens it with
    // "mailto:" in front.
    Dialog d(testing_support::UnpackagedSaver(tree, "[Set]\nScrEmail=ann@example.com\n"), tree);
    EXPECT_EQ(d.Get<QLabel>("WebsiteLabel")->text(), "ann@example.com");
    d.ClickLabel("WebsiteLabel");
  }
  {
    // With both, the author's name is the e-mail link.
    Dialog d(testing_support::UnpackagedSaver(
                 tree, "[Set]\nAuthor=<b>Bob</b>\nWebsite=bob.example\nScrEmail=bob@example.com\n"),
             tree);
    QLabel* author = d.Get<QLabel>("AuthorLabel");
    EXPECT_EQ(author->x() + author->width(), 476);
    EXPECT_TRUE(author->font().underline());
    // The name comes from the settings file. With the label's automatic format "<b>Bob</b>" would
    // be taken as markup and show as a bold Bob.
    EXPECT_EQ(author->textFormat(), Qt::PlainText);
    d.ClickLabel("AuthorLabel");
  }
  EXPECT_EQ(opened.urls, QStringList({"http://www.example.com/ann", ORVANE_TEST_MAKER_HOMEPAGE,
                                      "mailto:ann@example.com", "mailto:bob@example.com"}));
}

TEST(SettingsDialog, BannerShowsOnlyWhenItsPictureLoads) {
  TempTree tree;
  OpenedAddresses opened;
  const std::string settings = "[Set]\nBuild_UseBanner=1\nBuild_HideTitle=1\n"
                               "Build_BannerURL=www.example.com/banner\n";
  const auto banner = test_pictures::EncodeJpeg(test_pictures::TestCard(227, 149));
  // The settings name no Build_BannerImage, so the dialog looks for this file name beside the
  // saver.
  tree.Write("saver/orvanebanner.jpg", std::string(banner.begin(), banner.end()));
  {
    Dialog d(testing_support::UnpackagedSaver(tree, settings), tree);
    QLabel* banner = d.Get<QLabel>("BannerImage");
    EXPECT_TRUE(banner->isVisible());
    // In front of the title: a click on the title's place reaches the banner.
    const QPoint titlePlace = d.Get<QLabel>("title_label")->geometry().center();
    // childAt gives the topmost visible child at a point, so this fails if the title lies above
    // the banner.
    EXPECT_EQ(d.form->childAt(titlePlace), banner);
    // The place is in the form's coordinates, while mouseClick wants the banner's own.
    QTest::mouseClick(banner, Qt::LeftButton, {}, banner->mapFrom(d.form.get(), titlePlace));
  }
  EXPECT_EQ(opened.urls, QStringList({"http://www.example.com/banner"}));

  // A banner named on Windows, in Windows-1252 ("Grüße.jpg"): the name is not UTF-8.
  tree.Write("saver/Gr\xFC\xDF" "e.jpg", std::string(banner.begin(), banner.end()));
  {
    Dialog named(testing_support::UnpackagedSaver(tree, settings + "Build_BannerImage=Gr\xFC\xDF" "e.jpg\n"),
                 tree);
    EXPECT_TRUE(named.Get<QLabel>("BannerImage")->isVisible());
  }

  tree.Write("saver/orvanebanner.jpg", "not a picture");
  // The file exists and the settings ask for a banner, yet the label stays hidden because the
  // picture cannot be decoded.
  Dialog broken(testing_support::UnpackagedSaver(tree, settings), tree);
  EXPECT_FALSE(broken.Get<QLabel>("BannerImage")->isVisible());
}

TEST(SettingsDialog, NoUserSettingShowsTheReadmeOnly) {
  TempTree tree;
  for (const bool withReadme : {true, false}) {
    SCOPED_TRACE(withReadme ? "with read-me" : "without read-me");
    // Both rounds share one tree, so the second has to remove the file the first one wrote.
    if (withReadme) tree.Write("saver/readme.txt", "Read me.");
    else std::filesystem::remove(tree.Path("saver/readme.txt"));
    Dialog d(testing_support::UnpackagedSaver(tree, "[Set]\nNoUserSetting=1\n"), tree);
    QTabWidget* pages = d.Get<QTabWidget>("PageControl1");
    EXPECT_FALSE(pages->isTabVisible(0));
    EXPECT_FALSE(pages->isTabVisible(1));
    // The read-me tab itself depends on there being a read-me, unlike the two settings tabs, which
    // are hidden in both rounds.
    EXPECT_EQ(pages->isTabVisible(2), withReadme);
    // The read-me page shows, its tab or not.
    QPlainTextEdit* memo = d.Get<QPlainTextEdit>("memo1");
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), withReadme ? "Read me." : "");
  }
}

// The settings file may go while the dialog is open (removed by hand, or a second instance's
// clean-up empties the work folder under a packaged saver): OK still keeps every setting.
TEST(SettingsDialog, SettingsFileVanishingWhileOpenLosesNothing) {
  TempTree tree;
  for (const bool packaged : {false, true}) {
    SCOPED_TRACE(packaged ? "packaged" : "unpackaged");
    const std::string exe = packaged ? testing_support::PackagedSaver(tree, kSettings)
                                     : testing_support::UnpackagedSaver(tree, kSettings);
    ASSERT_FALSE(exe.empty());
    Dialog d(exe, tree);
    EditLikeAPerson(d);
    // remove returns true only if it deleted something, so this also proves that the file was
    // there while the dialog was open.
    ASSERT_TRUE(std::filesystem::remove(d.rt->SettingsFile));
    d.Press("_BtnOK");
    EXPECT_FALSE(d.form->isVisible());
    const std::string file = ReadFile(d.rt->SettingsFile);
    EXPECT_NE(file.find("ImageInterval=25\r\n"), std::string::npos) << file;
    // The dialog has no control for this section, so it can only come from what was read before
    // the file went.
    EXPECT_NE(file.find("[Pictures]\r\na.jpg=1\r\nb.jpg=1\r\n"), std::string::npos) << file;
    // A packaged saver must also have its per-user values, which do not depend on the settings
    // copy that was removed.
    if (packaged) {
      const auto key = platform::Registry(tree.env).OpenKey(platform::Hive::CurrentUser,
                                                            "\\Software\\Quillant\\My Saver.scr");
      ASSERT_TRUE(key);
      EXPECT_EQ(key->Value("ImageInterval"), platform::RegistryValue::Dword(25));
    }
  }
}

}  // namespace

#include "dialog_test.moc"
