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
#include "../../core/zip_maker.h"
#include "../tone_analysis.h"
#include "core/file_helpers.h"
#include "core/package.h"
#include "core/startup.h"
#include "music/background_music.h"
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

// wine's sound output can run dry for a few hundred milliseconds on a busy machine. Neighbouring
// tracks here always differ in pitch, so pieces of one pitch this close are one play (a track
// played twice in a row would be one tone of twice the length).
constexpr int kDropoutJoinMs = 1000;

// The sink's recording from the moment this object was made.
class Heard {
 public:
  Heard() : from_(Size()) {}
  std::vector<HeardTone> Tones() const {
    return music_test::HeardTones(kSink + "heard.raw", kPitches, from_, kDropoutJoinMs);
  }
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
  for (const auto& t : tones) {
    EXPECT_GT(t.endMs - t.startMs, 900) << t.hz << " is heard whole";
    EXPECT_LT(t.endMs - t.startMs, 2200) << t.hz << " is heard once";
  }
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

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 32-bit build of the decoder module, as a package made for the old runtime carries it: our
// own module with the machine of its header made i386.
std::string ModuleForAnotherMachine() {
  std::string module = ReadBytes(std::string(ORVANE_BIN_DIR) + "mpegdll.dll");
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module.data());
  const std::size_t machineAt = dos->e_lfanew + 4 + offsetof(IMAGE_FILE_HEADER, Machine);
  module[machineAt] = static_cast<char>(IMAGE_FILE_MACHINE_I386 & 0xff);
  module[machineAt + 1] = static_cast<char>(IMAGE_FILE_MACHINE_I386 >> 8);
  return module;
}

// A packaged saver plays one entry at a time and comes back at the end of each. Its package
// carries a decoder library for the old 32-bit runtime, which this program cannot load: it is
// not put into the system folder, and the MP3 plays through our module beside the program.
TEST_F(HeardMusic, PackagedTracksFollowEachOtherAndAForeignDecoderLibraryIsLeft) {
  const std::vector<std::pair<std::string, std::string>> members = {
      {"MPEGDLL.DLL", ModuleForAnotherMachine()},
      {"c.mp3", ReadBytes(kSink + "tracks/c.mp3")},
      {"a.wav", ReadBytes(kSink + "tracks/a.wav")}};
  const std::string runtime(4096, 'R');
  std::string memberBytes, table = "[zippos]\n", plain = "[notzip]\n";
  for (const auto& [name, bytes] : members) {
    const std::size_t start = runtime.size() + memberBytes.size();
    memberBytes += bytes;
    table += name + "_1=" + std::to_string(start) + "\n" + name + "_2=" + std::to_string(start + bytes.size()) + "\n";
    plain += name + "=1\n";
  }
  const std::string settings = "[Set]\nPlayMusic=1\nLoopMusic=0\nRandomMusic=0\nMediaPlayerMp3=0\n"
                               "[Music]\nc.mp3=1\na.wav=1\n" + table + plain;
  const std::string saver = tree_.Write("Packed.scr", testing_support::SaverBytes(
      runtime, memberBytes, "Packed.ini", testing_support::MakeZip({{"Packed.ini", settings}})));
  core::Runtime rt = testing_support::StartedRuntime(tree_, saver, {"/s"});
  core::DetectPackage(rt);
  ASSERT_TRUE(rt.Packaged);
  core::StartSequence(rt);
  ASSERT_EQ(rt.SaverSetting.MusicList.size(), 2u);
  rt.SystemFolder = tree_.Path("system/");
  std::filesystem::create_directories(testing_support::FsPath(rt.SystemFolder));

  music::BackgroundMusic packaged(rt, frontEnd_);
  packaged.StartBackgroundMusic();
  ASSERT_TRUE(HeardThenQuiet(2, 3000, 90000)) << ::testing::PrintToString(heard_.Tones());
  EXPECT_EQ(Pitches(heard_.Tones()), (std::vector<int>{990, 440}));
  EXPECT_EQ(packaged.MusicStartIndex, -1);
  EXPECT_FALSE(core::FileExists(rt.SystemFolder + "MPEGDLL.DLL")) << "a library this program cannot load";
  EXPECT_EQ(ReadBytes(rt.WorkFolder + "MPEGDLL.DLL"), members[0].second) << "staged in the work folder";
}

}  // namespace
