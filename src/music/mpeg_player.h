#pragma once
#include <functional>
#include <memory>
#include <string>

#include "music/decoder_module_file.h"
#include "music/mpeg_module_api.h"
#include "music/music_timer.h"

namespace music {

// Plays MP3 files through the decoder module, loaded at run time. Every operation returns
// false when the module refuses it; LastErrorText() then says why.
class TMPEGPlayer {
 public:
  TMPEGPlayer();
  ~TMPEGPlayer();
  TMPEGPlayer(const TMPEGPlayer&) = delete;
  TMPEGPlayer& operator=(const TMPEGPlayer&) = delete;

  // Loads the module (once) and resolves every entry point; a module missing one is released
  // again. Empty LibraryFolder: by bare name through the system's search.
  bool LoadLibrary();
  bool LibraryLoaded() const { return module_ != nullptr; }

  bool Open();   // opens StreamName
  bool Play();   // first play after an open starts it; a further one restarts it
  bool Stop();
  bool Close();
  int PlayerMode() const;  // the module's mode; 3 while playing
  int Length() const { return length_; }
  int Position() const { return position_; }
  const std::string& LastErrorText() const { return errorText_; }

  std::string LibraryFolder;
  std::string StreamName;
  int Priority = kMpegPriorityNormal;
  int OutputDevice = kMpegDefaultDevice;
  int StartPos = 0;
  int EndPos = 0;
  // Raised once the module has played the track to its end (seen by the position timer, or
  // by the end watch during the track's last period).
  std::function<void()> OnPlayEnd;
  MusicTimer PositionTimer{[this] { PositionTimerTick(); }};

 private:
  struct EntryPoints;
  // False, with `what` as the error text, when the module reports a failure of its last call.
  bool Check(int result, const char* what);
  void PositionTimerTick();
  // Watches the end flag closely once the rest of the play is shorter than a position period,
  // so that the next track follows the end of this one without waiting for the next tick.
  void WatchForTheEndWhenNear();
  // Stops the timers and raises OnPlayEnd when the module has set the end flag.
  bool SeeTheEnd();
  void UnloadLibrary();

  void* module_ = nullptr;
  std::unique_ptr<EntryPoints> api_;
  bool opened_ = false;
  bool played_ = false;
  int length_ = 0;
  int position_ = 0;
  int endFlag_ = 0;
  MusicTimer endWatch_{[this] { SeeTheEnd(); }};
  std::string errorText_;
};

}  // namespace music
