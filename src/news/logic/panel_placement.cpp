/*
 * Chooses a random rectangle for the item panel and later fits it to the loaded page. PlacePanel
 * makes the first guess from the page's likely size and the remembered panel; WidthBeforeFitting
 * and FitPanel then work from the real window and content size. RememberPanel stores the result,
 * which feeds the next PlacePanel through PanelMemory.
 */
#include "news/logic/panel_placement.h"

#include <cctype>
#include <cstdlib>

namespace news {

bool IsLargePage(const std::string& page) {
  if (page.size() >= 1000) return true;
  // Adding 4 to i, not subtracting it from the unsigned size, keeps pages shorter than four bytes
  // from wrapping round.
  for (std::size_t i = 0; i + 4 <= page.size(); ++i) {
    if (page[i] == '<' && std::tolower(static_cast<unsigned char>(page[i + 1])) == 'i' &&
        std::tolower(static_cast<unsigned char>(page[i + 2])) == 'm' &&
        std::tolower(static_cast<unsigned char>(page[i + 3])) == 'g')
      return true;
  }
  return false;
}

PanelRect PlacePanel(const PanelScreen& screen, bool largePage, const PanelMemory& memory,
                     const RandomSource& R) {
  const int FW = screen.width, FH = screen.height, TR = screen.tickerRight;
  PanelRect p;
  p.top = R(100) + 60;
  p.left = R(50) + TR + 10;
  if (largePage) {
    p.height = R(200) + 200;
    p.width = R(300) + 800;
  } else {
    p.top += R(80);
    p.left += R(60);
    p.height = R(50) + 100;
    p.width = R(200) + 400;
  }
  if (p.left + p.width > FW - 20) {
    p.left = R(20) + TR + 10;
    p.width = std::abs(FW - p.left - 20);
  } else {
    // The test above leaves at least 10 here. With FW 1280, left 340 and width 500, R(430) adds at
    // most 429, so the right edge stays within 1269.
    p.left += R(FW - p.left - p.width - 10);
  }
  if (p.top + p.height > FH - 20) {
    p.top = R(30) + 5;
    p.height = std::abs(FH - p.top - 20);
  } else {
    // Replaces the earlier top, which so far only decided the branch; the bottom edge ends at FH -
    // 11 at most.
    p.top = R(FH - p.height - 10);
  }
  // A wide panel of the previous item keeps its size, so the panel does not jump about.
  if (memory.PanelRightOfTicker &&
      (memory.LastPanelWidth > 500 || static_cast<double>(memory.LastPanelWidth) / (FW - TR) > 0.8)) {
    p.height = memory.LastPanelHeight;
    if (p.top + p.height > FH) {
      p.top = R(40) + 5;
      p.height = FH - p.top - R(50);
    }
    p.width = memory.LastPanelWidth;
    if (p.left + p.width > FW) {
      p.left = R(40) + 5;
      p.width = FW - p.left - R(30);
    }
  }
  return p;
}

int WidthBeforeFitting(const PanelScreen& screen, int windowWidth) {
  return windowWidth < 500 && screen.width - screen.tickerRight > 510 ? 500 : windowWidth;
}

PanelRect FitPanel(const PanelScreen& screen, PanelRect window, int CW, int CH, const RandomSource& R) {
  const int FW = screen.width, FH = screen.height, TR = screen.tickerRight;
  const int RW = FW - TR;
  int T = window.top, H = window.height, L = window.left, W = window.width;

  if (H > CH) {
    H = CH;
  } else if (FH - T - 20 > CH) {
    H = CH;
  } else if (FH - 60 > CH) {
    T = R(30) + 5;
    H = CH;
  } else {
    // The content is too tall for the screen. The new spot is taken only if it keeps over 80% of
    // the present height: a 600 pixel window needs more than 480.
    const int t = R(50) + 5;
    const int h = FH - t - R(50);
    if (static_cast<double>(h) / H > 0.8) {
      T = t;
      H = h;
    }
  }

  if (W > CW) {
    W = CW;
  } else if (RW - L - 20 > CW) {
    W = CW;
  } else if (RW - 60 > CW) {
    W = CW;
    if (L + W > FW - 10) L = R(RW - W - 20) + TR + 10;
  } else {
    const int l = R(50) + TR + 10;
    const int w = FW - l - R(50);
    if (static_cast<double>(w) / W > 0.8) {
      L = l;
      W = w;
    }
  }

  // The order matters: the ticker's edge wins over the right margin, and the width gives way last.
  // With FW 800, TR 300 and W 600, L becomes 180, then 310, and W is cut to 480.
  if (L + W > FW) L = FW - W - 20;
  if (L < TR) L = TR + 10;
  return {L, T, L + W > FW ? FW - L - 10 : W, H};
}

void RememberPanel(PanelMemory& memory, const PanelScreen& screen, const PanelRect& window,
                   const RandomSource& R) {
  memory.PanelRightOfTicker = screen.tickerRight < window.left;
  memory.LastPanelHeight = window.height;
  memory.LastPanelWidth = window.width;
  // One time in five the width is remembered as 500, which PlacePanel keeps only where that
  // exceeds 80% of the room beside the ticker.
  if (R(5) == 1) memory.LastPanelWidth = 500;
}

}  // namespace news
