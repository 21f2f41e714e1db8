// The music as it is heard: tracks of distinct pitch played through a private sound server,
// recorded from its null sink and told apart by frequency.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>

#include "../core/test_support.h"
#include "music/background_music.h"
#include "music/music_front_end.h"
#include "sound_fixture.h"

namespace {

using music_test::HeardTone;
using music_test::Pitches;
using music_test::WaitFor;

const std::vector<int> kPitches = {440, 660, 990};

// Tones of 1.2 s, each followed by 0.3 s of silence so that two plays of one track are two
// (the analysis joins pieces of one pitch closer than 0.2 s).
std::string Tone(const testing_support::TempTree& tree, const std::string& name, int hz) {
  return music_test::MakeTone(tree.Path("tracks/" + name), hz, 1.2, 0.3);
}

class HeardMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sound_.Ready()) << "the private sound server did not start";
    // The runtime's library folder, which holds the decoder module, is the build's.
    rt_.SystemFolder = ORVANE_MODULE_DIR;
    rt_.SaverSetting.PlayMusic = true;
    rt_.SaverSetting.RandomMusic = false;
    rt_.SaverSetting.LoopMusic = false;
  }
  void TearDown() override { frontEnd_.StopAllMusic(true); }

  // Starts recording, then the music as the show starts it.
  void Start(core::StringList list) {
    recorder_ = std::make_unique<music_test::Recorder>(tree_.Path("heard.raw"));
    rt_.SaverSetting.MusicList = std::move(list);
    music_.StartBackgroundMusic();
  }
  std::vector<HeardTone> Heard() const { return recorder_->Tones(kPitches); }
  // Waits until `count` tones have been heard and then `quietMs` of silence has followed.
  bool HeardThenQuiet(std::size_t count, int quietMs, int limitMs) {
    return WaitFor([&] {
      const auto tones = Heard();
      return tones.size() >= count && recorder_->LengthMs() - tones.back().endMs >= quietMs;
    }, limitMs);
  }

  music_test::SoundServer sound_;
  testing_support::TempTree tree_;
  core::Runtime rt_ = testing_support::StartedRuntime(tree_, tree_.Path("saver.scr"));
  music::MusicFrontEnd frontEnd_;
  music::BackgroundMusic music_{rt_, frontEnd_};
  std::unique_ptr<music_test::Recorder> recorder_;
};

TEST_F(HeardMusic, InOrderEachTrackOnceThenSilence) {
  Start({Tone(tree_, "a.wav", 440), Tone(tree_, "b.wav", 660), Tone(tree_, "c.mp3", 990)});
  ASSERT_TRUE(HeardThenQuiet(3, 4000, 90000)) << ::testing::PrintToString(Pitches(Heard()));
  const auto tones = Heard();
  EXPECT_EQ(Pitches(tones), kPitches);
  for (const auto& t : tones) EXPECT_GT(t.endMs - t.startMs, 900) << t.hz << " is heard whole";
  EXPECT_EQ(frontEnd_.MyMusicSet.PlaylistIndex, -1);
  EXPECT_EQ(frontEnd_.MciPlayer, nullptr) << "released after its last track";
}

TEST_F(HeardMusic, LoopedTheFirstComesAgain) {
  rt_.SaverSetting.LoopMusic = true;
  Start({Tone(tree_, "a.wav", 440), Tone(tree_, "b.mp3", 660), Tone(tree_, "c.wav", 990)});
  ASSERT_TRUE(WaitFor([&] { return Heard().size() >= 5; }, 120000)) << ::testing::PrintToString(Pitches(Heard()));
  const auto pitches = Pitches(Heard());
  EXPECT_EQ(std::vector<int>(pitches.begin(), pitches.begin() + 5), (std::vector<int>{440, 660, 990, 440, 660}));
}

TEST_F(HeardMusic, RandomWithoutLoopPlaysAsManyTracksAsTheList) {
  rt_.SaverSetting.RandomMusic = true;
  Start({Tone(tree_, "a.wav", 440), Tone(tree_, "b.wav", 660), Tone(tree_, "c.wav", 990)});
  ASSERT_TRUE(HeardThenQuiet(3, 4000, 90000)) << ::testing::PrintToString(Pitches(Heard()));
  EXPECT_EQ(Heard().size(), 3u) << ::testing::PrintToString(Heard());
}

TEST_F(HeardMusic, Mp3ThroughTheDecoderModuleWhenTheSwitchSaysSo) {
  rt_.SaverSetting.MediaPlayerMp3 = false;
  Start({Tone(tree_, "a.mp3", 440), Tone(tree_, "b.MP3", 660)});
  ASSERT_TRUE(WaitFor([&] { return frontEnd_.MpegPlayer && frontEnd_.MpegPlayer->PlayerMode() == kMpegPlaying; }, 30000));
  ASSERT_TRUE(HeardThenQuiet(2, 3000, 90000)) << ::testing::PrintToString(Pitches(Heard()));
  EXPECT_EQ(Pitches(Heard()), (std::vector<int>{440, 660}));
  EXPECT_EQ(frontEnd_.MciPlayer, nullptr);
  EXPECT_NE(frontEnd_.MpegPlayer->PlayerMode(), kMpegPlaying);
}

// A packaged saver goes on to its next track on the local player's completion notice. The
// poll may see the track at its end before the back end has reported it (its report waits in
// the event queue while the machine is busy); the notice is raised then, exactly once.
TEST_F(HeardMusic, TheCompletionNoticeComesOnceWhoeverSeesTheEndFirst) {
  const std::string track = Tone(tree_, "a.wav", 440);
  int notices = 0;
  frontEnd_.MciNotifyHandler = [&] { ++notices; };
  for (bool pollFirst : {true, false}) {
    notices = 0;
    frontEnd_.PlayMusicSource(track);
    ASSERT_TRUE(WaitFor([&] { return frontEnd_.MciPlayer && frontEnd_.MciPlayer->Position() > 0; }, 30000));
    if (pollFirst) {
      // The track plays out while this thread looks at no events, so the back end's report waits.
      const auto& player = *frontEnd_.MciPlayer;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (player.Position() < player.Length() - 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_EQ(player.Mode(), music::mpPlaying);
      frontEnd_.PollPlayers();
    } else {
      // The poll timer may come first here too, once the back end has reported the end.
      ASSERT_TRUE(WaitFor([&] { return !frontEnd_.MciPlayer || frontEnd_.MciPlayer->Mode() == music::mpStopped; }, 30000));
      frontEnd_.PollPlayers();
    }
    EXPECT_EQ(frontEnd_.MciPlayer, nullptr) << "released by the poll, pollFirst=" << pollFirst;
    music_test::Pump(1000);
    EXPECT_EQ(notices, 1) << "pollFirst=" << pollFirst;
  }
}

// The next track follows the decoder module's end without waiting for the player's next
// position tick: here a tick far later than the track's end.
TEST_F(HeardMusic, TheDecoderModulesEndIsSeenBeforeTheNextPositionTick) {
  music::TMPEGPlayer player;
  player.LibraryFolder = ORVANE_MODULE_DIR;
  player.PositionTimer.setInterval(600000);
  int ends = 0;
  player.OnPlayEnd = [&] { ++ends; };
  player.StreamName = Tone(tree_, "a.mp3", 440);
  ASSERT_TRUE(player.LoadLibrary());
  ASSERT_TRUE(player.Open() && player.Play()) << player.LastErrorText();
  EXPECT_TRUE(WaitFor([&] { return ends > 0; }, 60000));
  music_test::Pump(500);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player.PlayerMode(), kMpegFinished);
}

TEST_F(HeardMusic, AddressFromALocalWebServer) {
  Tone(tree_, "b.wav", 660);
  music_test::LocalWebServer web(tree_.Path("tracks"));
  ASSERT_TRUE(web.Ready());
  Start({web.Url("b.wav")});
  ASSERT_TRUE(HeardThenQuiet(1, 2000, 90000)) << ::testing::PrintToString(Pitches(Heard()));
  EXPECT_EQ(Pitches(Heard()), (std::vector<int>{660}));
  EXPECT_TRUE(WaitFor([&] { return !frontEnd_.WindowsMediaPlayer; }, 20000)) << "released at its end by the poll";
}

// A socket that takes connections and never answers.
class SilentPeer {
 public:
  SilentPeer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPeer() { ::close(fd_); }
  std::string Url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Each bad entry comes first in a list whose second track is good: the bad one is not heard,
// and nothing after it either (the chain stops there), without a crash, a hang or spinning.
TEST_F(HeardMusic, BadEntriesAreSilentAndEndTheChain) {
  const std::string good = Tone(tree_, "good.wav", 440);
  const std::string text = tree_.Write("tracks/notes.txt", "These are not sounds.\n");
  const std::string textMp3 = tree_.Write("tracks/text.mp3", std::string(5000, 'x'));
  const std::string empty = tree_.Write("tracks/empty.mp3", "");
  const std::string notAudio = tree_.Write("tracks/notes.ogg", "These are not sounds either.\n");
  music_test::LocalWebServer web(tree_.Path("tracks"));
  SilentPeer silent;
  ASSERT_TRUE(web.Ready());
  recorder_ = std::make_unique<music_test::Recorder>(tree_.Path("heard.raw"));

  const std::vector<std::string> bad = {tree_.Path("tracks/missing.wav"), "", empty, textMp3, notAudio, text,
                                        web.Url("missing.wav"), silent.Url("never.wav")};
  const long cpuBefore = music_test::CpuMs();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (bool mp3Switch : {true, false}) {
    for (const auto& entry : bad) {
      frontEnd_.MediaPlayerMp3 = mp3Switch;
      frontEnd_.SetMusicList({entry, good}, false, false);
      frontEnd_.PlayMusicSource();
      music_test::Pump(2500);
      EXPECT_TRUE(Heard().empty()) << "'" << entry << "' switch=" << mp3Switch;
      frontEnd_.StopAllMusic(true);
    }
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
  // Waiting on a bad track costs (nearly) nothing; a busy loop would cost a whole core.
  EXPECT_LT(music_test::CpuMs() - cpuBefore, wallMs * 0.5);

  // The players are fine afterwards: a good track is heard.
  frontEnd_.MediaPlayerMp3 = true;
  frontEnd_.PlayMusicSource(good);
  EXPECT_TRUE(WaitFor([&] { return !Heard().empty(); }, 30000));
}

TEST_F(HeardMusic, NoPlayerWithoutMusic) {
  rt_.SaverSetting.PlayMusic = false;
  Start({Tone(tree_, "a.wav", 440)});
  rt_.SaverSetting.PlayMusic = true;
  rt_.SaverSetting.MusicList.clear();
  music_.StartBackgroundMusic();
  music_test::Pump(1500);
  EXPECT_FALSE(frontEnd_.MciPlayer || frontEnd_.MpegPlayer || frontEnd_.WindowsMediaPlayer ||
               frontEnd_.RealPlayer || frontEnd_.PollTimer);
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
