/*
 * Holds the music choices as functions without players or timers: routing a source to a player
 * slot, stepping through a playlist, and judging from polled values whether a track is over.
 * Random numbers come in as a parameter, and -1 stands for no entry throughout.
 */
#include "music/decisions/music_decisions.h"

#include <array>

#include "core/text_helpers.h"

namespace music {

bool IsUrlSource(std::string_view source) { return source.find("://") != std::string_view::npos; }

bool IsRealMediaSource(std::string_view source) {
  const std::string s = core::LowerAscii(core::Trim(source));
  if (core::StartsWith(s, "rtsp:")) return true;
  const auto dot = s.rfind('.');
  const auto slash = s.rfind('/');
  // A last dot before the last slash belongs to a host or folder name, so there is no file type to
  // compare.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  static constexpr std::array<std::string_view, 11> kTypes = {
      ".rm", ".ra", ".rmj", ".ram", ".rmm", ".smi", ".swf", ".smil", ".rp", ".rt", ".rtx"};
  const std::string_view type = std::string_view(s).substr(dot);
  for (const auto& t : kTypes)
    if (type == t) return true;
  return false;
}

PlayerSlot RouteSource(std::string_view source, bool fileExists, bool mediaPlayerMp3) {
  // Addresses are routed before the file check, so fileExists has no say for them.
  if (IsUrlSource(source)) return IsRealMediaSource(source) ? PlayerSlot::RealPlayer : PlayerSlot::WindowsMedia;
  if (source.empty() || !fileExists) return PlayerSlot::None;
  // The extension is the text from the last dot of the file name part.
  const std::string name = core::FileNamePart(source);
  const auto dot = name.rfind('.');
  const bool mp3 = dot != std::string::npos && core::UpperAscii(name.substr(dot)) == ".MP3";
  return mp3 && !mediaPlayerMp3 ? PlayerSlot::Mpeg : PlayerSlot::Mci;
}

void PickNextMusic(TMyMusicSet& set, const RandomNumber& random) {
  set.CurrentSource.clear();
  if (!set.Playlist || set.Playlist->empty()) return;
  const int n = static_cast<int>(set.Playlist->size());
  if (set.RandomOrder) {
    // RandomCount starts at -1, so without looping a list of 3 gets three picks (counts 0, 1, 2)
    // and the fourth call ends the pass. Picks are independent, so an entry may repeat.
    set.RandomCount += 1;
    if (set.LoopList) set.PlaylistIndex = random(n);
    else set.PlaylistIndex = set.RandomCount >= n ? -1 : random(n);
  } else if (set.PlaylistIndex == -1) {
    set.PlaylistIndex = 0;
  } else {
    set.PlaylistIndex += 1;
    if (set.PlaylistIndex >= n) set.PlaylistIndex = set.LoopList ? 0 : -1;
  }
  if (set.PlaylistIndex == -1) {
    set.CurrentSource.clear();
    // Resetting the count lets the next call begin a new pass.
    set.RandomCount = -1;
  } else {
    set.CurrentSource = (*set.Playlist)[static_cast<std::size_t>(set.PlaylistIndex)];
  }
}

int NextMusicStartIndex(int current, int count, bool randomMusic, bool loopMusic, const RandomNumber& random) {
  if (count <= 0) return -1;
  // A random start ignores loopMusic and so never runs out of entries.
  if (randomMusic) return random(count);
  const int next = current + 1;
  if (next >= count) return loopMusic ? 0 : -1;
  return next;
}

bool MciTrackEnded(bool modeStopped, long long position, long long length) {
  // The length test is needed because an unknown length of 0 would make position 0 pass as the
  // end.
  return modeStopped || (length > 0 && position >= length - 1);
}

bool WindowsMediaTrackEnded(double duration, double position, int playState, int openState) {
  if (!(duration > 0 || position > 0)) return false;
  // With a duration of 200, a position of 198.5 is still playing; from 199 on, the player's states
  // decide. An unknown duration leaves it to them as well.
  if (duration - 1 > position && duration != 0) return false;
  return playState < 2 || openState == 0;
}

bool RealPlayerTrackEnded(int position, int playState, int length) {
  if (position <= 0 && playState != 0 && playState != 3) return false;
  return length != 0 && position > length - 2;
}

}  // namespace music
