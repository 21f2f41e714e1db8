#pragma once
#include <windows.h>

#include "gfx/bitmap.h"

namespace show {

// A window of ours: the object behind a window handle, which gets the window's messages. The
// window goes with the object.
class NativeWindow {
 public:
  NativeWindow() = default;
  virtual ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
  // The client area's size in device pixels.
  gfx::Rect ClientRect() const;

 protected:
  // Creates the window; class_name is registered once with a black background.
  void Create(const wchar_t* class_name, const wchar_t* caption, DWORD style, DWORD ex_style,
              const RECT& place, HWND parent);
  // Messages not handled here go to DefWindowProc.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Destroy();

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

// Fills rectangle r of dc with the pixels of a 24-bit picture whose top-left lies at `at`: the
// picture's own rows, handed to the system as they are.
void DrawPictureRows(HDC dc, const gfx::Rect& r, const gfx::Bitmap& picture, int at_left, int at_top);

}  // namespace show
