/*
 * Gives a handler object its own message-only window. The window's user data holds the object's
 * pointer, through which the shared static procedure finds the handler.
 */
#include "music/win32/message_window.h"

namespace music {
namespace {
constexpr wchar_t kClassName[] = L"OrvaneMusicMessages";

void RegisterOnce(WNDPROC procedure) {
  // A static local, so the class is registered at the first window only.
  static const bool registered = [procedure] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClassName;
    return RegisterClassExW(&type) != 0;
  }();
  (void)registered;
}
}  // namespace

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
  RegisterOnce(&MessageWindow::Procedure);
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
  if (!window_) return;
  // Cleared first, so that messages sent during destruction go to the default procedure and not to
  // the handler.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    // WM_TIMER and MM_MCINOTIFY lie below WM_USER, so they have to be named.
    if (message >= WM_USER || message == WM_TIMER || message == MM_MCINOTIFY) {
      self->handler_(message, wParam, lParam);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace music
