#pragma once
#include <functional>
#include <string>

// Where the item panel goes: a random spot right of the ticker, then fitted to its page.
// The random source is handed in, so the rules can be driven with chosen numbers.
namespace news {

// R(k): a random integer 0..k-1 (0 when k <= 0).
using RandomSource = std::function<int(int)>;

struct PanelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// What the panel remembers from one item to the next.
struct PanelMemory {
  bool PanelRightOfTicker = false;
  int LastPanelHeight = 0;
  int LastPanelWidth = 500;
};

// The screen the show covers and the ticker's right edge.
struct PanelScreen {
  int width = 0;
  int height = 0;
  int tickerRight = 0;
};

// A page of 1000 bytes or more, or one with an image, starts large.
bool IsLargePage(const std::string& page);

// The first placement, before the page has loaded.
PanelRect PlacePanel(const PanelScreen& screen, bool largePage, const PanelMemory& memory,
                     const RandomSource& R);

// The window's width before the page's size is read: at least 500 where there is room.
int WidthBeforeFitting(const PanelScreen& screen, int windowWidth);

// Fits the placed window (`window`, after WidthBeforeFitting) to the loaded page's content size.
PanelRect FitPanel(const PanelScreen& screen, PanelRect window, int contentWidth, int contentHeight,
                   const RandomSource& R);

// Remembers the fitted window for the next item's placement.
void RememberPanel(PanelMemory& memory, const PanelScreen& screen, const PanelRect& window,
                   const RandomSource& R);

}  // namespace news
