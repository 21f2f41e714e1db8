// The front end's decisions without sound: routing, the next entry, and the end verdicts.
#include <gtest/gtest.h>

#include <deque>

#include "music/decisions/music_decisions.h"

namespace {

using music::PlayerSlot;

TEST(MusicRouting, EachSourceGoesToItsPlayer) {
  struct Case {
    const char* source;
    bool exists;
    bool mediaPlayerMp3;
    PlayerSlot expected;
  };
  const Case cases[] = {
      // Addresses: streaming types by the text after the last dot, when it follows the last slash.
      {"http://host/music/song.RM", false, true, PlayerSlot::RealPlayer},
      {"  HTTP://host/live.Ram  ", false, true, PlayerSlot::RealPlayer},
      {"rtsp://host/stream", false, true, PlayerSlot::RealPlayer},
      {" RTSP://host/stream.mp3", false, true, PlayerSlot::RealPlayer},
      {"http://host/show.smil", false, false, PlayerSlot::RealPlayer},
      {"http://host/album.rm/track.mp3", false, true, PlayerSlot::WindowsMedia},
      {"http://host/dir.ra/track", false, true, PlayerSlot::WindowsMedia},
      {"http://host/song.rmx", false, true, PlayerSlot::WindowsMedia},
      {"https://host/song.mp3", false, false, PlayerSlot::WindowsMedia},
      {"ftp://host/song.rtx", false, true, PlayerSlot::RealPlayer},
      // Local files: MP3 in any case by the switch, everything else to the MCI player.
      {"/music/a.mp3", true, true, PlayerSlot::Mci},
      {"/music/a.mp3", true, false, PlayerSlot::Mpeg},
      {"/music/A.MP3", true, false, PlayerSlot::Mpeg},
      {"/music/a.Mp3", true, true, PlayerSlot::Mci},
      {"/music/a.ogg", true, false, PlayerSlot::Mci},
      {"/music/a.rm", true, true, PlayerSlot::Mci},
      {"/music.mp3/track", true, false, PlayerSlot::Mci},
      {"/music/a.mp3.wav", true, false, PlayerSlot::Mci},
      // Nothing plays: a missing file or no source at all.
      {"/music/missing.mp3", false, false, PlayerSlot::None},
      {"", false, true, PlayerSlot::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(music::RouteSource(c.source, c.exists, c.mediaPlayerMp3), c.expected)
        << c.source << " exists=" << c.exists << " mp3switch=" << c.mediaPlayerMp3;
}

// Picks from a list of planned random numbers.
music::RandomNumber Planned(std::deque<int> numbers) {
  return [numbers](int n) mutable {
    const int r = numbers.empty() ? 0 : numbers.front();
    if (!numbers.empty()) numbers.pop_front();
    return r % n;
  };
}

std::vector<int> PickIndexes(music::TMyMusicSet& set, int picks, const music::RandomNumber& random) {
  std::vector<int> indexes;
  for (int i = 0; i < picks; ++i) {
    music::PickNextMusic(set, random);
    indexes.push_back(set.PlaylistIndex);
    const std::string expected = set.PlaylistIndex < 0 ? "" : (*set.Playlist)[set.PlaylistIndex];
    EXPECT_EQ(set.CurrentSource, expected);
  }
  return indexes;
}

TEST(MusicNextEntry, OrderLoopAndRandomPasses) {
  struct Case {
    const char* name;
    bool random;
    bool loop;
    std::deque<int> numbers;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"in order, once", false, false, {}, {0, 1, 2, -1, 0}},
      {"in order, looped", false, true, {}, {0, 1, 2, 0, 1, 2, 0}},
      // Exactly n picks with repeats, then the end; the next pass begins anew.
      {"random, once", true, false, {2, 2, 0, 1}, {2, 2, 0, -1, 1}},
      {"random, looped", true, true, {1, 1, 2, 0, 2}, {1, 1, 2, 0, 2}},
  };
  for (const auto& c : cases) {
    music::TMyMusicSet set;
    set.Playlist = core::StringList{"a", "b", "c"};
    set.RandomOrder = c.random;
    set.LoopList = c.loop;
    EXPECT_EQ(PickIndexes(set, static_cast<int>(c.expected.size()), Planned(c.numbers)), c.expected) << c.name;
  }

  music::TMyMusicSet none;
  music::PickNextMusic(none, Planned({}));
  EXPECT_EQ(none.CurrentSource, "");
  none.Playlist = core::StringList{};
  none.CurrentSource = "old";
  music::PickNextMusic(none, Planned({}));
  EXPECT_EQ(none.CurrentSource, "");
}

TEST(MusicNextEntry, PackagedStartsGoOnFromTheLastIndex) {
  auto run = [](int start, int count, bool random, bool loop, std::deque<int> numbers, int steps) {
    std::vector<int> out;
    int index = start;
    auto rng = Planned(std::move(numbers));
    for (int i = 0; i < steps; ++i) out.push_back(index = music::NextMusicStartIndex(index, count, random, loop, rng));
    return out;
  };
  EXPECT_EQ(run(-1, 3, false, false, {}, 5), (std::vector<int>{0, 1, 2, -1, 0}));
  EXPECT_EQ(run(-1, 3, false, true, {}, 5), (std::vector<int>{0, 1, 2, 0, 1}));
  // Random never ends, whatever the loop setting says.
  EXPECT_EQ(run(-1, 3, true, false, {2, 0, 2, 1, 1}, 5), (std::vector<int>{2, 0, 2, 1, 1}));
}

TEST(MusicPoll, EndVerdicts) {
  // MCI: stopped, or the position at the length (once the length is known).
  EXPECT_TRUE(music::MciTrackEnded(true, 0, 0));
  EXPECT_TRUE(music::MciTrackEnded(false, 4999, 5000));
  EXPECT_FALSE(music::MciTrackEnded(false, 4998, 5000));
  EXPECT_FALSE(music::MciTrackEnded(false, 0, 0));

  struct Wmp {
    double d, p;
    int playState, openState;
    bool ended;
  };
  const Wmp wmp[] = {
      {0, 0, 1, 0, false},      // never started: no verdict, however long it stays so
      {0, 0, 3, 13, false},
      {10, 5, 3, 13, false},    // still playing
      {10, 5, 1, 13, false},    // position well before the end counts as playing
      {10, 9.5, 3, 13, false},  // near the end but still playing
      {10, 9.5, 1, 13, true},   // stopped at the end
      {10, 10, 0, 13, true},
      {10, 9.2, 10, 0, true},   // closed
      {0, 4, 1, 13, true},      // a stream without duration that stopped
      {0, 4, 3, 13, false},     // ... and one that still plays
  };
  for (const auto& c : wmp)
    EXPECT_EQ(music::WindowsMediaTrackEnded(c.d, c.p, c.playState, c.openState), c.ended)
        << c.d << " " << c.p << " " << c.playState << " " << c.openState;

  struct Real {
    int p, s, l;
    bool ended;
  };
  const Real real[] = {
      {0, 1, 5000, false},     // contacting
      {0, 2, 0, false},        // buffering
      {0, 0, 0, false},        // stopped without a length: never ends
      {4999, 3, 5000, true},
      {4998, 3, 5000, false},
      {5000, 0, 5000, true},
  };
  for (const auto& c : real)
    EXPECT_EQ(music::RealPlayerTrackEnded(c.p, c.s, c.l), c.ended) << c.p << " " << c.s << " " << c.l;
}

}  // namespace
