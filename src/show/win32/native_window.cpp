/*
 * Ties a Win32 window to a C++ object and draws picture rows for paint code. Create hands the
 * object to CreateWindowExW, Procedure stores it in the window's user data, and messages then
 * reach the virtual HandleMessage. Destroy cuts that link before the window goes.
 */
#include "show/win32/native_window.h"

#include "gfx/rect_ops.h"

namespace show {

NativeWindow::~NativeWindow() { Destroy(); }

void NativeWindow::Destroy() {
  if (!hwnd_) return;
  const HWND hwnd = hwnd_;
  // DestroyWindow sends further messages. Called from the destructor, the derived object is
  // already gone, so with the pointer cleared they go to DefWindowProcW instead.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(hwnd);
}

gfx::Rect NativeWindow::ClientRect() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return {0, 0, r.right, r.bottom};
}

void NativeWindow::Create(const wchar_t* class_name, const wchar_t* caption, DWORD style, DWORD ex_style,
                          const RECT& place, HWND parent) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExW(instance, class_name, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = class_name;
    RegisterClassExW(&wc);
  }
  CreateWindowExW(ex_style, class_name, caption, style, place.left, place.top, place.right - place.left,
                  place.bottom - place.top, parent, nullptr, instance, this);
}

LRESULT NativeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here, not from CreateWindowExW's result, because HandleMessage needs the handle for
    // messages sent during creation.
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Reached by messages that come before WM_NCCREATE, and by those sent after Destroy has cleared
  // the pointer.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

void DrawPictureRows(HDC dc, const gfx::Rect& r, const gfx::Bitmap& picture, int at_left, int at_top) {
  // From device to picture coordinates: r {10, 20, 50, 60} with a 100 by 100 picture at (30, 30)
  // gives {-20, -10, 20, 30}, cut to {0, 0, 20, 30}.
  const gfx::Rect from = gfx::Intersect({r.left - at_left, r.top - at_top, r.right - at_left, r.bottom - at_top},
                                        picture.Bounds());
  if (from.Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width();
  // Top-down, starting at the first row wanted: the rows are handed over from there.
  info.bmiHeader.biHeight = -from.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // The source row is 0 because the data already starts at from.top, while from.left still skips
  // columns of the full-width rows. GDI expects those rows one after another, each padded to a
  // multiple of four bytes.
  SetDIBitsToDevice(dc, from.left + at_left, from.top + at_top, from.Width(), from.Height(), from.left, 0, 0,
                    from.Height(), picture.Row(from.top), &info, DIB_RGB_COLORS);
}

}  // namespace show
