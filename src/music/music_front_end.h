#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/audio_playback.h"
#include "music/decisions/music_set.h"
#include "music/media_players.h"
#include "music/mpeg_player.h"
#include "music/music_timer.h"

namespace music {

// The playlist engine over the four players: routes each source to its player, notices the
// end of a track and moves on. Main thread only; no operation lets an error reach its caller.
class MusicFrontEnd {
  // Declared first, so that it is there before the players and stays until they are gone.
  std::unique_ptr<SoundBackEnd> backEnd_ = OpenSoundBackEnd();

 public:
  MusicFrontEnd();
  ~MusicFrontEnd();
  MusicFrontEnd(const MusicFrontEnd&) = delete;
  MusicFrontEnd& operator=(const MusicFrontEnd&) = delete;

  void SetMusicList(const core::StringList& list, bool randomOrder, bool loopList);
  void PickNextMusic();
  // Plays `source` alone (the playlist is emptied), or the next playlist entry when empty.
  void PlayMusicSource(const std::string& source = {});
  void StopAllMusic(bool freeMciPlayer);
  void PollPlayers();

  TMyMusicSet MyMusicSet;
  bool MediaPlayerMp3 = true;  // local MP3 files go to the MCI slot rather than the MPEG player
  // Bound to a player's end event when that player is created; later changes reach only
  // players created afterwards. They run once the player's event has returned.
  std::function<void()> MpegEndHandler;
  std::function<void()> MciNotifyHandler;
  // Where the MPEG player loads its module from ("": by bare name).
  std::string MpegLibraryFolder;

  // The player slots (empty until first used) and the end-of-track poll.
  std::unique_ptr<TMPEGPlayer> MpegPlayer;
  std::unique_ptr<TMediaPlayer> MciPlayer;
  std::unique_ptr<TMediaPlayer2> WindowsMediaPlayer;
  std::unique_ptr<TRealAudio> RealPlayer;
  std::unique_ptr<MusicTimer> PollTimer;

 private:
  void PlayOnMpegPlayer(const std::string& file);
  void PlayOnMciPlayer(const std::string& file);
  void PlayOnWindowsMediaPlayer(const std::string& url);
  void PlayOnRealPlayer(const std::string& url);
  void EnsurePollTimer();
  // Runs `handler` after the event that asks for it has returned.
  std::function<void()> Posted(std::function<void()> handler);
  void RunPostedSteps();

  std::vector<std::function<void()>> postedSteps_;
  MusicTimer postedStepsTimer_{[this] { RunPostedSteps(); }};
};

}  // namespace music
