/*
 * Draws one line of text into a plain pixel buffer, using GDI only to rasterise the glyphs.
 * RenderLine draws them white on black into a bitmap, reads each pixel's brightness as coverage,
 * and scales the row's colour by coverage and opacity. RowColour gives that colour, plain or
 * blended down the glyph height. The returned image holds no GDI handles, so it needs no cleanup
 * beyond its own vector.
 */
#include "news/win32/line_style.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win32/wide_text.h"

namespace news {
namespace {

int Mix(int from, int to, double t) { return static_cast<int>(std::lround(from + (to - from) * t)); }

// Rows above the glyphs keep the first colour and rows below them take the last. With glyphTop 4
// and a height of 21, row 14 gives t = 10 / 20 = 0.5.
COLORREF RowColour(const LineStyle& style, int row, int glyphTop, int glyphHeight) {
  if (!style.gradient || glyphHeight <= 1) return style.color;
  const double t = std::clamp((row - glyphTop) / double(glyphHeight - 1), 0.0, 1.0);
  return RGB(Mix(GetRValue(style.color), GetRValue(style.gradientEnd), t),
             Mix(GetGValue(style.color), GetGValue(style.gradientEnd), t),
             Mix(GetBValue(style.color), GetBValue(style.gradientEnd), t));
}

}  // namespace

LineImage RenderLine(const LineStyle& style, const std::string& text, int width, int rowPitch) {
  LineImage out;
  out.width = std::max(1, width);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-style.pixels, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, style.italic, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, style.font.c_str());
  HGDIOBJ oldFont = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // A tmHeight of 16 with a rowPitch of 50 gives 24 rows.
  out.height = std::max(1, static_cast<int>(std::lround(metrics.tmHeight * (100 + rowPitch) / 100.0)));

  // The glyphs in white on black: their coverage, which the style's colour then fills.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Sized before the bitmap is checked, so a failed bitmap still yields a black image of the
  // stated size.
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  if (bitmap && bits) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    std::memset(bits, 0, out.pixels.size() * 4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const int glyphTop = (out.height - metrics.tmHeight) / 2;
    const std::wstring wide = platform::Wide(text);
    TextOutW(dc, 0, glyphTop, wide.c_str(), static_cast<int>(wide.size()));
    // GDI may batch drawing calls; the bits can be read directly only once those calls have been
    // carried out.
    GdiFlush();
    const auto* glyphs = static_cast<const std::uint32_t*>(bits);
    const int opacity = std::clamp(style.opacity, 0, 100);
    for (int y = 0; y < out.height; ++y) {
      const COLORREF c = RowColour(style, y, glyphTop, metrics.tmHeight);
      for (int x = 0; x < out.width; ++x) {
        const std::uint32_t g = glyphs[static_cast<std::size_t>(y) * out.width + x];
        // The brightest channel counts: 255 at an opacity of 80 gives 204.
        const int coverage = std::max({int(g & 0xff), int(g >> 8 & 0xff), int(g >> 16 & 0xff)}) * opacity / 100;
        if (coverage == 0) continue;
        out.pixels[static_cast<std::size_t>(y) * out.width + x] =
            std::uint32_t(GetRValue(c) * coverage / 255) << 16 | std::uint32_t(GetGValue(c) * coverage / 255) << 8 |
            std::uint32_t(GetBValue(c) * coverage / 255);
      }
    }
    // A bitmap still selected into a device context cannot be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteDC(dc);
  return out;
}

}  // namespace news
