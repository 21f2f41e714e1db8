// The music as it is heard on Windows: the front end with MCI, mpegdll.dll and the address
// player, playing into the null sink of the sound server that the run keeps
// (fixtures/sound_sink.sh), whose monitor is recorded and told apart by pitch.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../../core/test_support.h"
#include "../tone_analysis.h"
#include "music/background_music.h"
#include "music/decisions/loadable_module.h"
#include "music/music_front_end.h"

namespace {

using music_test::HeardTone;
using music_test::Pitches;

const std::string kSink = ORVANE_MUSIC_SINK_DIR;
const std::vector<int> kPitches = {440, 660, 990};

// Runs the thread's message loop, as the show does, until `done` holds or the time is up.
// Generous limits: the machine is shared.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (true) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}
void Pump(int milliseconds) { WaitFor([] { return false; }, milliseconds); }

// A track of the fixture as Windows names it.
std::string Track(const std::string& name) {
  std::string path = "Z:" + kSink + "tracks/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string Address(const std::string& name) {
  int port = 0;
  std::ifstream(kSink + "port") >> port;
  return "http://127.0.0.1:" + std::to_string(port) + "/" + name;
}

// The sink's recording from the moment this object was made.
class Heard {
 public:
  Heard() : from_(Size()) {}
  std::vector<HeardTone> Tones() const { return music_test::HeardTones(kSink + "heard.raw", kPitches, from_); }
  int LengthMs() const { return static_cast<int>((Size() - from_) / 2 * 1000 / music_test::kRecordRate); }

 private:
  static std::uintmax_t Size() {
    std::error_code ec;
    return std::filesystem::file_size(kSink + "heard.raw", ec);
  }
  std::uintmax_t from_;
};

class HeardMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    rt_.SaverSetting.PlayMusic = true;
    rt_.SaverSetting.RandomMusic = false;
    rt_.SaverSetting.LoopMusic = false;
    rt_.SaverSetting.MediaPlayerMp3 = false;  // MP3 files through mpegdll.dll
  }
  void TearDown() override { frontEnd_.StopAllMusic(true); }

  void Start(core::StringList list) {
    rt_.SaverSetting.MusicList = std::move(list);
    music_.StartBackgroundMusic();
  }
  // Waits until `count` tones have been heard and then `quietMs` of silence has followed.
  bool HeardThenQuiet(std::size_t count, int quietMs, int limitMs) {
    return WaitFor([&] {
      const auto tones = heard_.Tones();
      return tones.size() >= count && heard_.LengthMs() - tones.back().endMs >= quietMs;
    }, limitMs);
  }

  Heard heard_;
  testing_support::TempTree tree_;
  core::Runtime rt_ = testing_support::StartedRuntime(tree_, tree_.Path("saver.scr"));
  music::MusicFrontEnd frontEnd_;
  music::BackgroundMusic music_{rt_, frontEnd_};
};

TEST_F(HeardMusic, InOrderEachTrackOnceThenSilence) {
  Start({Track("a.wav"), Track("b.wav"), Track("c.mp3")});
  ASSERT_TRUE(WaitFor([&] { return frontEnd_.MpegPlayer && frontEnd_.MpegPlayer->PlayerMode() == kMpegPlaying; }, 60000))
      << ::testing::PrintToString(heard_.Tones());
  ASSERT_TRUE(HeardThenQuiet(3, 4000, 90000)) << ::testing::PrintToString(heard_.Tones());
  const auto tones = heard_.Tones();
  EXPECT_EQ(Pitches(tones), kPitches) << ::testing::PrintToString(tones);
  for (const auto& t : tones) EXPECT_GT(t.endMs - t.startMs, 900) << t.hz << " is heard whole";
  EXPECT_EQ(frontEnd_.MyMusicSet.PlaylistIndex, -1);
  EXPECT_EQ(frontEnd_.MciPlayer, nullptr) << "released after its track";
}

TEST_F(HeardMusic, LoopedTheFirstComesAgain) {
  rt_.SaverSetting.LoopMusic = true;
  Start({Track("a.wav"), Track("c.mp3"), Track("b.wav")});
  ASSERT_TRUE(WaitFor([&] { return heard_.Tones().size() >= 4; }, 120000)) << ::testing::PrintToString(heard_.Tones());
  const auto pitches = Pitches(heard_.Tones());
  EXPECT_EQ(std::vector<int>(pitches.begin(), pitches.begin() + 4), (std::vector<int>{440, 990, 660, 440}));
}

// A missing entry is dropped from the list before playing starts; a track that is there but
// cannot be played is not heard, and nothing after it (the chain of tracks stops there), while
// the program goes on and plays the next thing it is given.
TEST_F(HeardMusic, MissingEntriesAreDroppedUnplayableOnesEndTheChain) {
  Start({Track("missing.wav"), Track("b.wav")});
  ASSERT_TRUE(HeardThenQuiet(1, 2000, 60000)) << ::testing::PrintToString(heard_.Tones());
  EXPECT_EQ(Pitches(heard_.Tones()), (std::vector<int>{660}));

  for (const std::string& bad : {Track("corrupt.wav"), Track("corrupt.mp3"), Address("missing.wav")}) {
    for (bool mp3Switch : {true, false}) {
      Heard heard;
      frontEnd_.MediaPlayerMp3 = mp3Switch;
      frontEnd_.SetMusicList({bad, Track("a.wav")}, false, false);
      frontEnd_.PlayMusicSource();
      Pump(3000);
      EXPECT_TRUE(heard.Tones().empty()) << bad << " switch=" << mp3Switch << " "
                                         << ::testing::PrintToString(heard.Tones());
      frontEnd_.StopAllMusic(true);
    }
  }
  Heard afterwards;
  frontEnd_.PlayMusicSource(Track("a.wav"));
  EXPECT_TRUE(WaitFor([&] { return !afterwards.Tones().empty(); }, 30000));
}

TEST_F(HeardMusic, AddressFromALocalWebServer) {
  Start({Address("b.wav"), Track("a.wav")});
  ASSERT_TRUE(HeardThenQuiet(2, 2000, 90000)) << ::testing::PrintToString(heard_.Tones());
  EXPECT_EQ(Pitches(heard_.Tones()), (std::vector<int>{660, 440}));
  EXPECT_EQ(frontEnd_.WindowsMediaPlayer, nullptr) << "released at its end by the poll";
}

// Only a library of this machine's kind goes into the system folder: the 32-bit MPEGDLL.DLL of
// a package made for the old runtime is left where it is, and ours plays.
TEST(DecoderModuleFile, OnlyAModuleOfThisMachineCounts) {
  testing_support::TempTree tree;
  std::string own;
  {
    std::ifstream in(std::string(ORVANE_BIN_DIR) + "mpegdll.dll", std::ios::binary);
    own.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(own.size(), 0x200u);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(own.data());
  const std::size_t machineAt = dos->e_lfanew + 4 + offsetof(IMAGE_FILE_HEADER, Machine);
  const std::size_t flagsAt = dos->e_lfanew + 4 + offsetof(IMAGE_FILE_HEADER, Characteristics);
  std::string i386 = own, program = own;
  i386[machineAt] = static_cast<char>(IMAGE_FILE_MACHINE_I386 & 0xff);
  i386[machineAt + 1] = static_cast<char>(IMAGE_FILE_MACHINE_I386 >> 8);
  program[flagsAt + 1] = static_cast<char>(program[flagsAt + 1] & ~(IMAGE_FILE_DLL >> 8));
  const struct {
    std::string name, bytes;
    bool loadable;
  } cases[] = {{"mpegdll.dll", own, true},     {"MPEGDLL.DLL", i386, false}, {"program.dll", program, false},
               {"text.dll", "not a library", false}, {"empty.dll", "", false}};
  for (const auto& c : cases)
    EXPECT_EQ(music::IsLoadableModuleForThisMachine(tree.Write(c.name, c.bytes)), c.loadable) << c.name;
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine(tree.Path("missing.dll")));
}

}  // namespace
