/*
 * Keeps a list of tagged lines, renders each to an image in its tag's style, and copies those
 * images into the window's frame at a moving offset. New lines, styles or bounds drop the images,
 * and EnsureRendered builds them again on the next step or paint. Step moves the offset on by one
 * pixel per timer tick, except while resting, and PaintInto places the images by it, with a second
 * round while active.
 */
#include "news/win32/scroll_text.h"

#include <algorithm>
#include <cctype>

namespace news {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  // tolower needs a value in the range of unsigned char, hence the casts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

TAAScrollText::TAAScrollText(HWND window, UINT_PTR timerId, RECT bounds)
    : window_(window), timerId_(timerId), bounds_(bounds) {}

TAAScrollText::~TAAScrollText() { KillTimer(window_, timerId_); }

void TAAScrollText::AddStyle(const LineStyle& style) {
  styles_.push_back(style);
  rendered_.clear();
  Invalidate();
}

void TAAScrollText::SetBounds(RECT bounds) {
  if (EqualRect(&bounds, &bounds_)) return;
  bounds_ = bounds;
  rendered_.clear();
  Invalidate();
}

void TAAScrollText::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  rendered_.clear();
  offset_ = 0;
  pauseTicks_ = 0;
  Invalidate();
}

void TAAScrollText::SetActive(bool active) {
  active_ = active;
  pauseTicks_ = 0;
  if (active) {
    SetTimer(window_, timerId_, static_cast<UINT>(std::max(USER_TIMER_MINIMUM, ScrollDelay)), nullptr);
  } else {
    KillTimer(window_, timerId_);
    offset_ = 0;
    Invalidate();
  }
}

void TAAScrollText::Step() {
  if (!active_) return;
  // With the default values a rest of 10 ticks at 30 ms lasts about 300 ms.
  if (pauseTicks_ > 0) {
    --pauseTicks_;
    return;
  }
  EnsureRendered();
  ++offset_;
  // The whole text and its tail have gone by: it comes round again from the first line.
  if (offset_ >= contentHeight_ + TailSpace) offset_ = 0;
  // A line has reached the top: it rests there for a moment.
  int top = 0;
  // With lines of 24 pixels it rests at offsets 24, 48 and so on.
  for (const auto& line : rendered_) {
    top += line.height;
    if (top == offset_) {
      pauseTicks_ = RepeatDelay;
      break;
    }
  }
  Invalidate();
}

// For "<Title1>News" the name is Title1 and text becomes News. An unknown tag is still cut off,
// but a '<' without a '>' leaves the text whole. The reference points into this object, so it must
// not be kept across an AddStyle.
const LineStyle& TAAScrollText::StyleOf(const std::string& line, std::string& text) const {
  text = line;
  if (line.empty() || line[0] != '<') return defaultStyle_;
  const auto close = line.find('>');
  if (close == std::string::npos) return defaultStyle_;
  const std::string name = line.substr(1, close - 1);
  text = line.substr(close + 1);
  for (const auto& style : styles_)
    if (SameName(style.name, name)) return style;
  return defaultStyle_;
}

void TAAScrollText::EnsureRendered() {
  // Comparing counts suffices here because new lines, styles or bounds empty rendered_ first.
  if (rendered_.size() == lines_.size() && !lines_.empty()) return;
  rendered_.clear();
  contentHeight_ = 0;
  for (const auto& line : lines_) {
    std::string text;
    const LineStyle& style = StyleOf(line, text);
    rendered_.push_back(RenderLine(style, text, Width(), RowPitch));
    contentHeight_ += rendered_.back().height;
  }
}

void TAAScrollText::PaintInto(std::vector<std::uint32_t>& frame, int frameWidth, int frameHeight) {
  EnsureRendered();
  const int clipTop = std::max<int>(bounds_.top, 0), clipBottom = std::min<int>(bounds_.bottom, frameHeight);
  const int cycle = contentHeight_ + TailSpace;
  // While scrolling, the first lines follow the tail again from below.
  for (int round = 0; round < (active_ ? 2 : 1); ++round) {
    // With a top of 51, an offset of 10 and a cycle of 320, the two rounds start at rows 41 and
    // 361.
    int y = bounds_.top - offset_ + round * cycle;
    for (const auto& line : rendered_) {
      for (int row = 0; row < line.height; ++row) {
        const int at = y + row;
        if (at < clipTop || at >= clipBottom) continue;
        const int columns = std::min(line.width, frameWidth - static_cast<int>(bounds_.left));
        if (columns <= 0) continue;
        std::copy_n(line.pixels.begin() + static_cast<std::ptrdiff_t>(row) * line.width, columns,
                    frame.begin() + static_cast<std::ptrdiff_t>(at) * frameWidth + bounds_.left);
      }
      y += line.height;
    }
  }
}

void TAAScrollText::Invalidate() { InvalidateRect(window_, &bounds_, FALSE); }

}  // namespace news
