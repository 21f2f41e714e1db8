#pragma once
#include <string>

#include "core/ini_file.h"

namespace show {

// What the status line shows about the running show.
struct StatusLineState {
  int hour = 0;
  int minute = 0;
  int pictureCount = 0;
  int imageSequence = 0;
  std::string currentFile;
  int zoomLevel = 0;
};

// "Time: 9:5   -   Total images: 12   -   Play Sequence: Shuffle   -   Current image: a.jpg",
// with the picture's caption and the manual size when they apply; in UTF-8, whatever the file
// name and caption were written in.
std::string StatusLineText(const StatusLineState& state, const core::IniFile& settings);

}  // namespace show
