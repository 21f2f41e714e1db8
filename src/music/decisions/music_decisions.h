#pragma once
// What the music front end decides, as plain functions: which player plays a source, which
// entry comes next, and when a polled player has finished its track.
#include <functional>
#include <string_view>

#include "music/decisions/music_set.h"

namespace music {

enum class PlayerSlot { None, Mpeg, Mci, WindowsMedia, RealPlayer };

// Uniform in 0..n-1.
using RandomNumber = std::function<int(int n)>;

bool IsUrlSource(std::string_view source);  // contains "://"
// A URL for the streaming player: "rtsp:" addresses and RealMedia file types, case-folded.
bool IsRealMediaSource(std::string_view source);
// The player for a source; `fileExists`: a file of that name exists. None: nothing plays.
PlayerSlot RouteSource(std::string_view source, bool fileExists, bool mediaPlayerMp3);

// Chooses the next playlist entry into CurrentSource (empty when the list is done).
void PickNextMusic(TMyMusicSet& set, const RandomNumber& random);

// The music-list index that a packaged start plays next after `current` (-1: none).
int NextMusicStartIndex(int current, int count, bool randomMusic, bool loopMusic, const RandomNumber& random);

// End-of-track verdicts of the poll; true: release the player and go on with the next entry.
// A length of 0 (not known yet) never ends a local track by its position.
bool MciTrackEnded(bool modeStopped, long long position, long long length);
bool WindowsMediaTrackEnded(double duration, double position, int playState, int openState);
bool RealPlayerTrackEnded(int position, int playState, int length);

}  // namespace music
