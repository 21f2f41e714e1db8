/*
 * Picks the next track, routes it to one of four players created on demand, and moves on when that
 * track ends. PlayMusicSource is the hub: the MPEG player returns to it through a posted step, the
 * other three through PollPlayers, which compares their states and positions on a shared timer.
 * MyMusicSet holds the playlist and the current source between these calls. StopAllMusic silences
 * the players and leaves the playlist in place.
 */
#include "music/music_front_end.h"

#include "core/file_helpers.h"
#include "music/decisions/music_decisions.h"
#include "platform/random.h"

namespace music {
namespace {
int Random(int n) { return platform::random::Random(n); }
}  // namespace

MusicFrontEnd::MusicFrontEnd() {
  // Posted copies these handlers when a player is created, so a replacement set later does not
  // reach a player that already exists.
  MpegEndHandler = [this] { PlayMusicSource(); };
  MciNotifyHandler = [] {};
  postedStepsTimer_.setInterval(0);
}

MusicFrontEnd::~MusicFrontEnd() {
  // Both timers stop first, so that no posted step or poll meets a released player.
  postedStepsTimer_.stop();
  if (PollTimer) PollTimer->stop();
  MpegPlayer.reset();
  MciPlayer.reset();
  WindowsMediaPlayer.reset();
  RealPlayer.reset();
}

// The returned function only queues the handler. A player calls it from inside its own code, and a
// handler run right there could release or reopen that player under its feet.
std::function<void()> MusicFrontEnd::Posted(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    if (!handler) return;
    postedSteps_.push_back(handler);
    postedStepsTimer_.start();
  };
}

void MusicFrontEnd::RunPostedSteps() {
  postedStepsTimer_.stop();
  // The steps move to a local list because one of them may post another, which would otherwise
  // change the vector during the loop. The new step waits for the next timer run.
  const auto steps = std::move(postedSteps_);
  postedSteps_.clear();
  for (const auto& step : steps) step();
}

void MusicFrontEnd::SetMusicList(const core::StringList& list, bool randomOrder, bool loopList) {
  try {
    MyMusicSet.Playlist = list;
    MyMusicSet.RandomOrder = randomOrder;
    MyMusicSet.LoopList = loopList;
    platform::random::Randomize();
    // The picking state is reset along with the list, so that a position in the old list is not
    // carried into the new one.
    MyMusicSet.CurrentSource.clear();
    MyMusicSet.PlaylistIndex = -1;
    MyMusicSet.RandomCount = -1;
  } catch (...) {
  }
}

void MusicFrontEnd::PickNextMusic() {
  try {
    music::PickNextMusic(MyMusicSet, Random);
  } catch (...) {
  }
}

void MusicFrontEnd::PlayMusicSource(const std::string& source) {
  try {
    if (!source.empty()) {
      MyMusicSet.CurrentSource = source;
      // A source given by name empties the playlist, leaving no old entries for later picks.
      if (MyMusicSet.Playlist) MyMusicSet.Playlist->clear();
    } else {
      PickNextMusic();
    }
    const std::string current = MyMusicSet.CurrentSource;
    // The disk is asked only about non-empty local names, not about addresses.
    const bool exists = !IsUrlSource(current) && !current.empty() && core::FileExists(current);
    switch (RouteSource(current, exists, MediaPlayerMp3)) {
      case PlayerSlot::Mpeg: PlayOnMpegPlayer(current); break;
      case PlayerSlot::Mci: PlayOnMciPlayer(current); break;
      case PlayerSlot::WindowsMedia: PlayOnWindowsMediaPlayer(current); break;
      case PlayerSlot::RealPlayer: PlayOnRealPlayer(current); break;
      case PlayerSlot::None: break;  // the chain of tracks ends here
    }
  } catch (...) {
  }
}

void MusicFrontEnd::PlayOnMpegPlayer(const std::string& file) {
  // The player and its loaded module are kept from track to track; these settings are made once,
  // and 0 for both positions plays the whole track.
  if (!MpegPlayer) {
    auto player = std::make_unique<TMPEGPlayer>();
    player->Priority = kMpegPriorityNormal;
    player->OutputDevice = kMpegDefaultDevice;
    player->StartPos = 0;
    player->EndPos = 0;
    player->LibraryFolder = MpegLibraryFolder;
    player->OnPlayEnd = Posted(MpegEndHandler);
    MpegPlayer = std::move(player);
  }
  MpegPlayer->LoadLibrary();  // a module that does not load makes the open below fail
  MpegPlayer->StreamName = file;
  if (MpegPlayer->Open()) MpegPlayer->Play();
}

// Creates the timer without starting it; the MCI, Windows Media and RealPlayer slots share it, and
// each starts it after its play request.
void MusicFrontEnd::EnsurePollTimer() {
  if (PollTimer) return;
  PollTimer = std::make_unique<MusicTimer>([this] { PollPlayers(); });
  PollTimer->setInterval(800);
}

void MusicFrontEnd::PlayOnMciPlayer(const std::string& file) {
  if (!MciPlayer) {
    MciPlayer = std::make_unique<TMediaPlayer>(backEnd_->FilePlayback());
    MciPlayer->OnNotify = Posted(MciNotifyHandler);
    EnsurePollTimer();
  }
  // Ends whatever the kept player still holds before it gets the new file.
  MciPlayer->Close();
  MciPlayer->FileName = file;
  MciPlayer->Open();
  MciPlayer->Notify = true;
  MciPlayer->Play();
  PollTimer->start();
}

void MusicFrontEnd::PlayOnWindowsMediaPlayer(const std::string& url) {
  if (!WindowsMediaPlayer) WindowsMediaPlayer = std::make_unique<TMediaPlayer2>(backEnd_->AddressPlayback());
  WindowsMediaPlayer->SetURL(url);
  WindowsMediaPlayer->Play();
  EnsurePollTimer();
  PollTimer->start();
}

void MusicFrontEnd::PlayOnRealPlayer(const std::string& url) {
  if (!RealPlayer) RealPlayer = std::make_unique<TRealAudio>(backEnd_->AddressPlayback());
  RealPlayer->SetSource(url);
  RealPlayer->DoPlay();
  EnsurePollTimer();
  PollTimer->start();
}

// An ended player is released before PlayMusicSource runs. Otherwise the next poll would see the
// same end again, and a player newly made for the following track would be the one released.
void MusicFrontEnd::PollPlayers() {
  try {
    if (MciPlayer && MciTrackEnded(MciPlayer->Mode() == mpStopped, MciPlayer->Position(), MciPlayer->Length())) {
      PollTimer->stop();
      // The notification wins: an end the back end has not reported yet is reported now, so
      // that a packaged saver's next track is not lost with the released player.
      MciPlayer->NotifyCompletion();
      MciPlayer.reset();
      PlayMusicSource();
    }
    // Without a source there is no track whose times and states could be compared.
    if (WindowsMediaPlayer && WindowsMediaPlayer->HasCurrentMedia() &&
        WindowsMediaTrackEnded(WindowsMediaPlayer->Duration(), WindowsMediaPlayer->CurrentPosition(),
                               WindowsMediaPlayer->playState(), WindowsMediaPlayer->openState())) {
      WindowsMediaPlayer.reset();
      PlayMusicSource();
    }
    if (RealPlayer && RealPlayerTrackEnded(RealPlayer->GetPosition(), RealPlayer->GetPlayState(), RealPlayer->GetLength())) {
      RealPlayer.reset();
      PlayMusicSource();
    }
  } catch (...) {
  }
}

// Each group has its own try block, so that a failure in one player does not keep the others
// sounding.
void MusicFrontEnd::StopAllMusic(bool freeMciPlayer) {
  try {
    // The MPEG player object stays for the next track; stopping it also stops its timers, so their
    // ticks raise no further end.
    if (MpegPlayer && MpegPlayer->PlayerMode() == kMpegPlaying) {
      MpegPlayer->Stop();
      MpegPlayer->Close();
    }
  } catch (...) {
  }
  try {
    if (MciPlayer) {
      if (MciPlayer->Mode() == mpPlaying) {
        MciPlayer->Stop();
        MciPlayer->Close();
      }
      if (freeMciPlayer) MciPlayer.reset();
    }
  } catch (...) {
  }
  try {
    WindowsMediaPlayer.reset();
    RealPlayer.reset();
  } catch (...) {
  }
  // The playlist and its index stay as they are, so a later pick still has the list to work from.
  MyMusicSet.CurrentSource.clear();
}

}  // namespace music
