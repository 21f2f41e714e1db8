#include "show/win32/caption_drawing.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "core/display_text.h"
#include "gfx/rect_ops.h"
#include "platform/win32/wide_text.h"
#include "show/presentation_settings.h"

namespace show {
namespace {

// Caption texts and font names come from settings files written on any system: UTF-8 where they
// are, Windows-1252 otherwise, as the other systems show them.
std::wstring ScreenText(const std::string& text) { return platform::Wide(core::DisplayText(text)); }

// Point sizes are meant at 96 pixels an inch, so that a caption has the same size here as in
// every other show, scaled with the monitor's own scale.
int PixelSize(const CaptionFontSpec& spec) {
  return spec.PixelRatio == 1.0 ? (spec.Size * 96 + 36) / 72
                                : static_cast<int>(std::lround(spec.Size * 96 * spec.PixelRatio / 72));
}

// A font selected into a memory device context for as long as it lives.
class FontContext {
 public:
  explicit FontContext(const CaptionFontSpec& spec) : dc_(CreateCompatibleDC(nullptr)) {
    font_ = CreateFontW(-std::max(1, PixelSize(spec)), 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, spec.Italic,
                        spec.Underline, spec.StrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, DEFAULT_PITCH, ScreenText(spec.Name).c_str());
    old_ = SelectObject(dc_, font_);
  }
  ~FontContext() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  FontContext(const FontContext&) = delete;
  FontContext& operator=(const FontContext&) = delete;
  HDC dc() const { return dc_; }

  CaptionExtent Extent(const std::wstring& text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

class GdiCaptionPainter : public CaptionPainter {
 public:
  CaptionExtent Measure(const std::string& text, const CaptionFontSpec& font) const override {
    return FontContext(font).Extent(ScreenText(text));
  }

  void Draw(gfx::Bitmap& target, const std::string& text, const CaptionFontSpec& font, int x,
            int y) const override {
    if (target.Empty()) return;
    const std::wstring wide = ScreenText(text);
    const FontContext context(font);
    const CaptionExtent extent = context.Extent(wide);
    // Italic letters lean past their advance: a little room on both sides.
    const int margin = std::max(2, extent.height / 4);
    const gfx::Rect area = gfx::Intersect({x - margin, y, x + extent.width + margin, y + extent.height},
                                          target.Bounds());
    if (area.Empty()) return;
    // The text is drawn over a copy of the picture's pixels it covers, then copied back.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.Width();
    info.bmiHeader.biHeight = -area.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(context.dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) return;
    const int stride = (area.Width() * 3 + 3) & ~3;
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int row = 0; row < area.Height(); ++row)
      std::copy_n(target.Row(area.top + row) + area.left * 3, area.Width() * 3, rows + row * stride);
    const HGDIOBJ old = SelectObject(context.dc(), section);
    SetBkMode(context.dc(), TRANSPARENT);
    SetTextColor(context.dc(), font.Color & 0xFFFFFF);
    TextOutW(context.dc(), x - area.left, y - area.top, wide.c_str(), static_cast<int>(wide.size()));
    GdiFlush();
    for (int row = 0; row < area.Height(); ++row)
      std::copy_n(rows + row * stride, area.Width() * 3, target.Row(area.top + row) + area.left * 3);
    SelectObject(context.dc(), old);
    DeleteObject(section);
  }
};

}  // namespace

const CaptionPainter& GdiCaptions() {
  static const GdiCaptionPainter painter;
  return painter;
}

}  // namespace show
