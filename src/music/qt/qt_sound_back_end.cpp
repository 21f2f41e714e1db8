#include "music/audio_playback.h"
#include "music/qt/qt_audio_playback.h"
#include "music/qt/sound_server_notice.h"

namespace music {
namespace {

// Qt Multimedia plays local files and addresses alike. The notice lives as long as the front
// end, so that a machine without a sound server hears of it once, not once per track.
class QtSoundBackEnd : public SoundBackEnd {
 public:
  std::unique_ptr<AudioPlayback> FilePlayback() override {
    return std::make_unique<QtAudioPlayback>(QtAudioPlayback::Sources::LocalFiles);
  }
  std::unique_ptr<AudioPlayback> AddressPlayback() override {
    return std::make_unique<QtAudioPlayback>(QtAudioPlayback::Sources::Addresses);
  }

 private:
  SoundServerNotice notice_;
};

}  // namespace

std::unique_ptr<SoundBackEnd> OpenSoundBackEnd() { return std::make_unique<QtSoundBackEnd>(); }

}  // namespace music
