#include "music/background_music.h"

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/package.h"
#include "music/decisions/loadable_module.h"
#include "music/decisions/music_decisions.h"
#include "platform/random.h"

namespace music {
namespace {
// The package member that carries the decoder module.
constexpr const char* kDecoderMember = "MPEGDLL.DLL";
}  // namespace

void BackgroundMusic::StartBackgroundMusic() {
  core::TSaverSetting& s = rt_.SaverSetting;
  if (!s.PlayMusic || s.MusicList.empty()) return;
  try {
    frontEnd_.MediaPlayerMp3 = s.MediaPlayerMp3;
    frontEnd_.MpegLibraryFolder = DecoderModuleFolder(rt_.SystemFolder);
    frontEnd_.StopAllMusic(true);
    if (rt_.Packaged) {
      EnsureDecoderLibrary();
      frontEnd_.MpegEndHandler = [this] { StartBackgroundMusic(); };
      frontEnd_.MciNotifyHandler = [this] { StartBackgroundMusic(); };
      if (s.RandomMusic) platform::random::Randomize();
      MusicStartIndex = NextMusicStartIndex(MusicStartIndex, static_cast<int>(s.MusicList.size()), s.RandomMusic,
                                            s.LoopMusic, [](int n) { return platform::random::Random(n); });
      if (MusicStartIndex != -1) {
        std::string entry = s.MusicList[static_cast<std::size_t>(MusicStartIndex)];
        if (core::ResolveMediaEntry(rt_, entry)) frontEnd_.PlayMusicSource(entry);
      }
    } else {
      for (std::size_t i = s.MusicList.size(); i-- > 0;) {
        std::string entry = s.MusicList[i];
        if (core::ResolveMediaEntry(rt_, entry)) s.MusicList[i] = entry;
        else s.MusicList.erase(s.MusicList.begin() + static_cast<std::ptrdiff_t>(i));
      }
      frontEnd_.SetMusicList(s.MusicList, s.RandomMusic, s.LoopMusic);
      frontEnd_.PlayMusicSource();
    }
  } catch (...) {
  }
}

void BackgroundMusic::EnsureDecoderLibrary() {
  const std::string target = rt_.SystemFolder + kMpegModuleName;
  if (core::FileExists(target)) return;
  // The member is staged in the work folder and only a module this machine can load goes
  // into the library folder: a package made for another system carries a library of its own.
  const std::string staged = rt_.WorkFolder + kDecoderMember;
  if (!core::ExtractPackageMember(rt_, kDecoderMember, staged, rt_.WorkFolder)) return;
  if (!IsLoadableModuleForThisMachine(staged)) return;
  std::string bytes;
  if (core::ReadWholeFile(staged, bytes)) core::WriteFileAtomically(target, bytes);
}

}  // namespace music
