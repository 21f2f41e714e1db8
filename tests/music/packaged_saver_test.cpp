// A packaged saver with music, run as a person runs it: the real program on a real X server,
// heard through a private sound server, ended by a key.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "../core/test_support.h"
#include "../support/run_program.h"
#include "../support/xvfb_server.h"
#include "music/qt/sound_server_notice.h"
#include "sound_fixture.h"

// After the test framework: the X headers define names such as None and Bool.
#include "../support/screen_pictures.h"

namespace {

const std::string kBin = ORVANE_BIN_DIR;

using screen_pictures::ScreenPixel;
using screen_pictures::SolidBmp;

// Three tracks of distinct pitch: two for the Qt player and an MP3 for the decoder module, in
// that order or with the MP3 first.
std::string PackedMusicSaver(const testing_support::TempTree& tree, bool mp3First = false) {
  tree.Write("content/red.bmp", SolidBmp(160, 120, 0xD02020));
  const std::string a = music_test::MakeTone(tree.Path("content/a.wav"), 440, 1.2, 0.3);
  const std::string b = music_test::MakeTone(tree.Path("content/b.wav"), 660, 1.2, 0.3);
  const std::string c = music_test::MakeTone(tree.Path("content/c.mp3"), 990, 1.2, 0.3);
  const std::string settings = tree.Write(
      "content/music.ini",
      "[Set]\nImageSequence=0\nImageSize=2\nImageInterval=1\nEffectSpeed2=1\nuseeffects=1,\n"
      "PlayMusic=1\nLoopMusic=1\nRandomMusic=0\nMediaPlayerMp3=0\n"
      "[Pictures]\nred.bmp=1\n[Music]\n" +
          std::string(mp3First ? "c.mp3=1\na.wav=1\nb.wav=1\n" : "a.wav=1\nb.wav=1\nc.mp3=1\n"));
  const std::string out = tree.Path("packed/Music.scr");
  std::filesystem::create_directories(tree.Path("packed"));
  const auto packed = testing_support::RunProgram(
      {kBin + "orvane-pack", "--runtime", kBin + "orvanesaver", "--settings", settings, "--zip",
       tree.Path("content/red.bmp"), "--zip", a, "--zip", b, "--plain", c, "--out", out},
      {});
  EXPECT_EQ(packed.exitCode, 0);
  return out;
}

std::vector<std::string> SaverEnv(const testing_support::TempTree& tree, std::vector<std::string> more = {}) {
  more.insert(more.end(), {"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW="});
  return tree.ProcessEnvironment(more);
}

TEST(PackagedMusic, PlaysTheTracksInOrderWhileTheShowRunsAndAKeyStopsThem) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  music_test::SoundServer sound;
  ASSERT_TRUE(sound.Ready());
  testing_support::TempTree tree;
  const std::string saver = PackedMusicSaver(tree);
  music_test::Recorder recorder(tree.Path("heard.raw"));
  const std::vector<int> pitches = {440, 660, 990};

  // Both cores busy beside the saver, as on a machine that runs other work.
  std::vector<music_test::Child> busy;
  for (int i = 0; i < 2; ++i) busy.emplace_back(std::vector<std::string>{"yes"}, std::vector<std::string>{});
  testing_support::SpawnedProgram show({saver, "/s"}, SaverEnv(tree));
  ASSERT_TRUE(music_test::WaitFor([&] { return recorder.Tones(pitches).size() >= 4; }, 120000))
      << ::testing::PrintToString(music_test::Pitches(recorder.Tones(pitches)));
  EXPECT_EQ(ScreenPixel(320, 240), 0xD02020u) << "the show runs meanwhile";
  const auto heard = music_test::Pitches(recorder.Tones(pitches));
  EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 4), (std::vector<int>{440, 660, 990, 440}));

  testing_support::RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
  ASSERT_EQ(show.WaitExit(30000), 0);
  const int endedAt = recorder.LengthMs();
  music_test::WaitFor([&] { return recorder.LengthMs() > endedAt + 2000; }, 20000);
  for (const auto& tone : recorder.Tones(pitches))
    EXPECT_LE(tone.endMs, endedAt + 300) << tone.hz << " still heard after the show ended";
}

// The sound server goes away while a track plays, on either player: the music falls silent,
// and the show goes on and ends as usual.
TEST(PackagedMusic, WhenTheSoundServerGoesAwayTheShowGoesOn) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  for (int playing : {440, 990}) {  // the first WAV track, then the MP3
    music_test::SoundServer sound;
    ASSERT_TRUE(sound.Ready());
    testing_support::TempTree tree;
    const std::string saver = PackedMusicSaver(tree);
    music_test::Recorder recorder(tree.Path("heard.raw"));
    testing_support::SpawnedProgram show({saver, "/s"}, SaverEnv(tree));
    ASSERT_TRUE(music_test::WaitFor([&] {
      const auto tones = recorder.Tones({440, 660, 990});
      return !tones.empty() && tones.back().hz == playing;
    }, 60000)) << playing;
    sound.Kill();
    music_test::Pump(3000);
    EXPECT_EQ(ScreenPixel(320, 240), 0xD02020u) << playing;
    EXPECT_EQ(show.WaitExit(0), -1) << "still running, playing=" << playing;
    testing_support::RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
    EXPECT_EQ(show.WaitExit(30000), 0) << playing;
  }
}

// The first track fails on either player; the show goes on without music, says so in one
// line of its error output instead of the sound library's complaints, and ends as usual.
TEST(PackagedMusic, WithoutASoundServerTheShowRunsSilently) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  for (bool mp3First : {false, true}) {
    testing_support::TempTree tree;
    const std::string saver = PackedMusicSaver(tree, mp3First);
    const std::string errors = tree.Path("errors.txt");
    testing_support::SpawnedProgram show({"/bin/sh", "-c", "exec \"$0\" /s 2>\"$1\"", saver, errors},
                                         SaverEnv(tree, {"PULSE_SERVER=unix:" + tree.Path("no-server")}));
    ASSERT_TRUE(music_test::WaitFor([] { return ScreenPixel(320, 240) == 0xD02020u; }, 30000)) << mp3First;
    music_test::Pump(3000);
    EXPECT_EQ(show.WaitExit(0), -1) << "still running, mp3First=" << mp3First;
    testing_support::RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
    EXPECT_EQ(show.WaitExit(30000), 0) << mp3First;

    std::vector<std::string> soundLines;
    std::istringstream lines(testing_support::ReadFile(errors));
    for (std::string line; std::getline(lines, line);)
      if (line.find("sound") != std::string::npos || line.find("connect") != std::string::npos ||
          line.find("Pulse") != std::string::npos)
        soundLines.push_back(line);
    // The decoder module fails quietly; Qt's player is not reached then.
    const std::vector<std::string> expected =
        mp3First ? std::vector<std::string>{} : std::vector<std::string>{music::kNoSoundServerNotice};
    EXPECT_EQ(soundLines, expected) << "mp3First=" << mp3First;
  }
}

}  // namespace
