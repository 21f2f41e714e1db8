#pragma once
#include <windows.h>

namespace settingsui::win32 {

// The dialog is laid out in pixels of a 96-dpi screen; on the monitor it shows on, every size
// and font grows with that monitor's DPI.
enum class FontRole { Window, Title, Link, WindowUnderlined, Bold, Count };

class DialogLook {
 public:
  DialogLook() = default;
  ~DialogLook();
  DialogLook(const DialogLook&) = delete;
  DialogLook& operator=(const DialogLook&) = delete;

  // Takes the DPI and makes the fonts for it.
  void SetDpi(UINT dpi);
  UINT Dpi() const { return dpi_; }
  int Scale(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
  RECT Scale(const RECT& r) const { return {Scale(r.left), Scale(r.top), Scale(r.right), Scale(r.bottom)}; }
  HFONT Font(FontRole role) const { return fonts_[static_cast<int>(role)]; }

 private:
  void DeleteFonts();

  UINT dpi_ = 96;
  HFONT fonts_[static_cast<int>(FontRole::Count)] = {};
};

}  // namespace settingsui::win32
