#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace news {

// How the lines of one named style are drawn. The ticker is black and its shadows are black:
// on it a shadow draws nothing, so a style here is its font, its colour (or top-to-bottom
// gradient) and its opacity.
struct LineStyle {
  std::string name;  // matched without regard to case
  std::wstring font = L"Verdana";
  int pixels = 12;
  bool bold = false;
  bool italic = false;
  COLORREF color = RGB(255, 255, 255);
  int opacity = 100;  // percent
  bool gradient = false;
  COLORREF gradientEnd = RGB(255, 255, 255);
};

// One line drawn on black: 0x00RRGGBB pixels, top row first.
struct LineImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// `text` in the style's font, anti-aliased, on a row `rowPitch` percent taller than the font.
LineImage RenderLine(const LineStyle& style, const std::string& text, int width, int rowPitch);

}  // namespace news
