#pragma once
#include <windows.h>

#include <string>

#include "gfx/bitmap.h"

namespace settingsui::win32 {

// The banner's picture, decoded by the program's own decoders and stretched over the banner
// area when drawn.
class BannerPicture {
 public:
  // False when the file is no picture the decoders read.
  bool Load(const std::string& path);
  void Draw(HDC dc, const RECT& area) const;

 private:
  gfx::Bitmap pixels_;
};

}  // namespace settingsui::win32
