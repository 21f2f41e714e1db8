#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "news/win32/line_style.h"

namespace news {

// Anti-aliased text lines on black inside a rectangle of its window, each drawn in the style
// its leading tag names ("<Title1>"), scrolling upwards pixel by pixel while active. Its
// scroll steps are a timer of the window (`timerId`), whose ticks the window hands to Step.
class TAAScrollText {
 public:
  TAAScrollText(HWND window, UINT_PTR timerId, RECT bounds);
  ~TAAScrollText();
  TAAScrollText(const TAAScrollText&) = delete;
  TAAScrollText& operator=(const TAAScrollText&) = delete;

  void AddStyle(const LineStyle& style);
  void SetBounds(RECT bounds);
  int Width() const { return bounds_.right - bounds_.left; }

  void SetLines(const std::vector<std::string>& lines);

  // Scrolling on or off; off puts the first line back at the top.
  void SetActive(bool active);
  // One scroll step (the timer's tick).
  void Step();

  // Draws the lines into `frame` (0x00RRGGBB, `frameWidth` pixels a row), clipped to the bounds.
  void PaintInto(std::vector<std::uint32_t>& frame, int frameWidth, int frameHeight);

  // In milliseconds per pixel; in scroll steps of rest at each line; pixels after the last line
  // before the first comes round again; extra line spacing in percent of the font height.
  int ScrollDelay = 30;
  int RepeatDelay = 10;
  int TailSpace = 80;
  int RowPitch = 50;

 private:
  // The style a line's tag names (the default one without a known tag), and the text after it.
  const LineStyle& StyleOf(const std::string& line, std::string& text) const;
  void EnsureRendered();
  void Invalidate();

  HWND window_;
  UINT_PTR timerId_;
  RECT bounds_;
  LineStyle defaultStyle_;
  std::vector<LineStyle> styles_;
  std::vector<std::string> lines_;
  std::vector<LineImage> rendered_;
  int contentHeight_ = 0;
  int offset_ = 0;
  int pauseTicks_ = 0;
  bool active_ = false;
};

}  // namespace news
