#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "settingsui/win32/dialog_look.h"

namespace settingsui::win32 {

// A flat group box: its caption in bold over a single line along its top, no other border.
struct FlatGroup {
  RECT base;  // in the page, at 96 dpi
  std::wstring caption;
};

// The white panel that fills one page of the page control and holds that page's controls. It
// passes their notifications on to the dialog, as if they were the dialog's own.
class PagePanel {
 public:
  PagePanel(HWND dialog, int id, const DialogLook& look, std::vector<FlatGroup> groups);
  HWND Handle() const { return hwnd_; }
  // Where a control placed at (x, y) inside group `group` lies in the page.
  POINT InGroup(std::size_t group, int x, int y) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND hwnd_ = nullptr;
  const DialogLook& look_;
  std::vector<FlatGroup> groups_;
};

}  // namespace settingsui::win32
