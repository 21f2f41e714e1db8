// The settings dialog of a packaged saver under the system's own window manager (wine on a
// private X server): the program started with /c shows its dialog, found by its caption; the
// controls hold the saver's settings with the user's values over them; OK stores the per-user
// values in the registry, Esc and Cancel store nothing; the links open through the shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "../../support/test_pictures.h"
#include "saver_process.h"
#include "test_user.h"

namespace {

namespace fs = std::filesystem;
using namespace settingsui::win32;
using dialog_test::Control;
using dialog_test::Text;
using dialog_test::Ticked;

const std::string kSettings =
    "[Set]\r\nScrName=Caf\xE9 Saver\r\nAuthor=Ann\r\nWebsite=http://www.example.com/ann\r\n"
    "ScrEmail=ann@example.com\r\nImageSize=2\r\nImageSequence=1\r\nEffectSpeed2=4\r\n"
    "ImageInterval=9\r\nBackgroundColor=255\r\nMouseMove=1\r\nMousePress=0\r\nKeyboardPress=1\r\n"
    "ShowCursor=0\r\nOnlyEscKeyExit=1\r\nPlayMusic=1\r\nUseFeed=0\r\n"
    "[Caption]\r\nPosition=0\r\n[captions]\r\na.jpg=First\r\n[Pictures]\r\na.jpg=1\r\n"
    "[Music]\r\nsong.mp3=1\r\n[feeds]\r\nNews=http://example.com/rss\r\n";

// A packaged saver of its own name (the per-user key is named after the file) in a folder of
// the test's, and the program started on it with /c on the test's X server.
class SaverDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<unsigned> counter{0};
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t value[MAX_PATH] = {};
      GetEnvironmentVariableW(name, value, MAX_PATH);
      temp_.emplace_back(name, value);
    }
    root_ = testing_support::NewTestRoot();
    name_ = "Dialog Saver " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) + ".scr";
    key_ = L"Software\\Quillant\\" + platform::Wide(name_);
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    // The work folder inside the test's folder.
    const std::wstring temp = platform::Wide(root_ + "\\temp");
    fs::create_directories(fs::path(temp));
    SetEnvironmentVariableW(L"TMP", temp.c_str());
    SetEnvironmentVariableW(L"TEMP", temp.c_str());
  }
  void TearDown() override {
    for (const auto& [name, value] : temp_) SetEnvironmentVariableW(name.c_str(), value.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    testing_support::RemoveTestRoot(root_);
  }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = root_ + "\\" + name;
    std::ofstream(fs::path(platform::Wide(path)), std::ios::binary) << bytes;
    return path;
  }

  // Packs the saver with orvane-pack.exe around this build's runtime.
  std::string Pack(const std::string& settings, const std::string& extraMember = {}) const {
    const std::string out = root_ + "\\" + name_;
    const std::string readme = Write("readme.txt", "Line one\r\nLine two\r\n");
    const std::string extra = extraMember.empty() ? std::string() : " --plain \"" + extraMember + "\"";
    dialog_test::Process pack(platform::Wide("\"" ORVANE_BIN_DIR "orvane-pack.exe\" --runtime \"" ORVANE_BIN_DIR
                                             "orvanesaver.scr\" --settings \"" +
                                             Write("Dialog Saver.ini", settings) + "\" --plain \"" + readme +
                                             "\"" + extra + " --out \"" + out + "\""));
    EXPECT_EQ(pack.WaitExit(), 0u);
    return out;
  }

  std::unique_ptr<dialog_test::SaverOnDesktop> Start(const std::string& settings = kSettings,
                                                     const std::string& extraMember = {}) {
    return std::make_unique<dialog_test::SaverOnDesktop>(Pack(settings, extraMember), L"/c");
  }

  bool KeyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  void SetUserValue(const wchar_t* name, DWORD value) const {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name, REG_DWORD, &value, sizeof value);
  }

  // Every value of the per-user key that holds a DWORD; -1 for one of another type.
  std::map<std::string, long long> UserValues() const {
    std::map<std::string, long long> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];
      DWORD nameLength = 256, type = 0, data = 0, size = sizeof data;
      if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
          ERROR_SUCCESS)
        break;
      values[platform::Narrow(name)] = type == REG_DWORD ? static_cast<long long>(data) : -1;
    }
    RegCloseKey(key);
    return values;
  }

  std::vector<std::pair<std::wstring, std::wstring>> temp_;  // the test program's own
  std::string root_;
  std::string name_;
  std::wstring key_;
};

TEST_F(SaverDialog, ShowsTheSettingsWithTheUsersValuesAndOkStoresThem) {
  // The user's values from an earlier OK lie over the packaged settings; "CaptionForceHide"
  // holds "captions shown".
  SetUserValue(L"ImageInterval", 12);
  SetUserValue(L"CaptionForceHide", 0);
  const auto saver = Start();
  const HWND dialog = saver->Dialog();
  ASSERT_TRUE(dialog);

  EXPECT_EQ(Text(Control(dialog, kTitleLabel)), "Caf\xC3\xA9 Saver");
  EXPECT_EQ(Text(Control(dialog, kWebsiteLabel)), "www.example.com/ann");
  EXPECT_EQ(Text(Control(dialog, kMemo1)), "Line one\r\nLine two");
  EXPECT_EQ(SendMessageW(Control(dialog, kSizeCb), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(Control(dialog, kSequenceCb), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(Control(dialog, kSpeedEdit)), "4");
  EXPECT_EQ(Text(Control(dialog, kIntervalEdit)), "12");
  EXPECT_TRUE(IsWindowVisible(Control(dialog, kPlayMusicCheck)));
  EXPECT_TRUE(Ticked(Control(dialog, kPlayMusicCheck)));
  EXPECT_TRUE(IsWindowVisible(Control(dialog, kRssCheck)));
  EXPECT_FALSE(Ticked(Control(dialog, kRssCheck)));
  EXPECT_FALSE(Ticked(Control(dialog, kCaptionCheck)));
  // Esc-only exit holds the three event boxes, ticks kept.
  const HWND mouseMove = Control(dialog, kMouseMoveCheck);
  EXPECT_TRUE(Ticked(mouseMove));
  EXPECT_FALSE(IsWindowEnabled(mouseMove));

  // The user frees the event boxes, turns mouse moves off and captions on, types an interval
  // and picks "Optimization".
  dialog_test::Click(Control(dialog, kEscKeyCheck));
  ASSERT_TRUE(dialog_test::WaitFor([&] { return IsWindowEnabled(mouseMove) != FALSE; }));
  dialog_test::Click(mouseMove);
  dialog_test::Click(Control(dialog, kCaptionCheck));
  SendMessageW(Control(dialog, kIntervalEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"25"));
  SendMessageW(Control(dialog, kSizeCb), CB_SETCURSEL, 0, 0);
  dialog_test::Click(Control(dialog, kBtnOK));
  EXPECT_EQ(saver->WaitExit(), 0u);

  const std::map<std::string, long long> expected = {
      {"MouseMoveExit", 0}, {"MousePressExit", 0}, {"KeyboardPressExit", 1}, {"ShowCursor", 0},
      {"OnlyEscKeyExit", 0}, {"BackgroundColor", 255}, {"ImageInterval", 25}, {"ImageSize", 0},
      {"ImageSequence", 1}, {"EffectSpeed2", 4}, {"PlayMusic", 1}, {"CaptionForceHide", 1},
      {"UseFeed", 0}};
  EXPECT_EQ(UserValues(), expected);
}

TEST_F(SaverDialog, EscAndCancelStoreNothing) {
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc, then the close box" : "Cancel");
    const auto saver = Start();
    const HWND dialog = saver->Dialog();
    ASSERT_TRUE(dialog);
    const HWND interval = Control(dialog, kIntervalEdit);
    SendMessageW(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
    if (esc) {
      PostMessageW(interval, WM_KEYDOWN, VK_ESCAPE, 1);
      PostMessageW(interval, WM_KEYUP, VK_ESCAPE, 0xC0000001);
      // A digit typed after it: once it shows, the Esc has been handled.
      PostMessageW(interval, WM_CHAR, L'7', 1);
      ASSERT_TRUE(dialog_test::WaitFor([&] { return Text(interval).find('7') != std::string::npos; }));
      EXPECT_TRUE(IsWindowVisible(dialog));  // the dialog has no cancel key
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      dialog_test::Click(Control(dialog, kButton1));
    }
    EXPECT_EQ(saver->WaitExit(), 0u);
    EXPECT_FALSE(KeyExists());
  }
}

// The shell hands web and mail addresses to the desktop's browser and mail program; here both
// are a script that notes what it was given.
TEST_F(SaverDialog, LinksOpenTheirAddressesThroughTheShell) {
  const std::wstring browserKey = L"Software\\Wine\\WineBrowser";
  const std::wstring recorder = platform::Wide(ORVANE_ADDRESS_RECORDER);
  for (const wchar_t* program : {L"Browsers", L"Mailers"})
    RegSetKeyValueW(HKEY_CURRENT_USER, browserKey.c_str(), program, REG_SZ, recorder.c_str(),
                    static_cast<DWORD>((recorder.size() + 1) * sizeof(wchar_t)));
  // The script runs outside wine, where the test program's environment names this file.
  const std::string opened = ORVANE_OPENED_ADDRESSES_FILE;
  std::ofstream(opened, std::ios::trunc).close();

  // A banner over the title, packaged with the saver.
  const auto banner = test_pictures::EncodeJpeg(test_pictures::TestCard(234, 30));
  const std::string bannerFile = Write("orvanebanner.jpg", std::string(banner.begin(), banner.end()));
  std::string settings = kSettings;
  settings.insert(settings.find("\r\n") + 2,
                  "Build_UseBanner=1\r\nBuild_HideTitle=1\r\nBuild_BannerURL=www.example.com/buy\r\n");
  const auto saver = Start(settings, bannerFile);
  const HWND dialog = saver->Dialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(IsWindowVisible(Control(dialog, kBannerImage)));
  for (int link : {kWebsiteLabel, kAuthorLabel, kTextWebsite, kBannerImage}) dialog_test::Click(Control(dialog, link));
  const bool allOpened = dialog_test::WaitFor([&] {
    const std::string lines = dialog_test::ReadText(opened);
    return std::count(lines.begin(), lines.end(), '\n') >= 4;
  });
  PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(saver->WaitExit(), 0u);
  RegDeleteTreeW(HKEY_CURRENT_USER, browserKey.c_str());
  ASSERT_TRUE(allOpened) << dialog_test::ReadText(opened);

  std::vector<std::string> addresses;
  std::istringstream lines(dialog_test::ReadText(opened));
  for (std::string line; std::getline(lines, line);) addresses.push_back(line);
  std::sort(addresses.begin(), addresses.end());
  // The web site label opens the full address, the author's name the e-mail address, the
  // banner its address with the scheme put in front.
  std::vector<std::string> expected = {ORVANE_TEST_MAKER_HOMEPAGE, "http://www.example.com/ann",
                                       "mailto:ann@example.com", "http://www.example.com/buy"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(addresses, expected);
}

}  // namespace
