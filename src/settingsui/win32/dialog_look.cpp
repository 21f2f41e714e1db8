#include "settingsui/win32/dialog_look.h"

namespace settingsui::win32 {
namespace {

struct FontChoice {
  const wchar_t* face;
  int pixels;  // character height, as the window's own font of 11 pixels
  int weight;
  bool underline;
};

// In FontRole order. The window's font is Arial; the title's is the one the saver's maker chose.
constexpr FontChoice kFonts[] = {
    {L"Arial", 11, FW_NORMAL, false},
    {L"Comic Sans MS", 19, FW_NORMAL, false},
    {L"Arial", 12, FW_NORMAL, true},
    {L"Arial", 11, FW_NORMAL, true},
    {L"Arial", 11, FW_BOLD, false},
};

}  // namespace

DialogLook::~DialogLook() { DeleteFonts(); }

void DialogLook::SetDpi(UINT dpi) {
  dpi_ = dpi ? dpi : 96;
  DeleteFonts();
  for (int i = 0; i < static_cast<int>(FontRole::Count); ++i) {
    const FontChoice& f = kFonts[i];
    fonts_[i] = CreateFontW(-Scale(f.pixels), 0, 0, 0, f.weight, FALSE, f.underline, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, f.face);
  }
}

void DialogLook::DeleteFonts() {
  for (HFONT& font : fonts_) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

}  // namespace settingsui::win32
