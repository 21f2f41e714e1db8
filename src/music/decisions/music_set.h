#pragma once
#include <optional>
#include <string>

#include "core/settings_record.h"

namespace music {

// The front end's playlist state.
struct TMyMusicSet {
  std::optional<core::StringList> Playlist;  // its own copy; absent until first set
  bool RandomOrder = false;
  bool LoopList = false;
  std::string CurrentSource;                 // empty: none
  int PlaylistIndex = -1;                    // position of CurrentSource; -1: none
  int RandomCount = -1;                      // random picks in this pass; -1 before the first
};

}  // namespace music
