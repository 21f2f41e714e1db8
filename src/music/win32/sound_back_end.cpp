#include "music/audio_playback.h"
#include "music/win32/address_playback.h"
#include "music/win32/mci_playback.h"

namespace music {
namespace {

// MCI for local files; addresses are fetched first and then played by MCI as well.
class WindowsSoundBackEnd : public SoundBackEnd {
 public:
  std::unique_ptr<AudioPlayback> FilePlayback() override { return std::make_unique<MciPlayback>(); }
  std::unique_ptr<AudioPlayback> AddressPlayback() override { return std::make_unique<music::AddressPlayback>(); }
};

}  // namespace

std::unique_ptr<SoundBackEnd> OpenSoundBackEnd() { return std::make_unique<WindowsSoundBackEnd>(); }

}  // namespace music
