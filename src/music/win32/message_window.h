#pragma once
#include <windows.h>

#include <functional>

namespace music {

// A hidden message-only window of the calling thread: where the music's timers and the sound
// device's notifications arrive, dispatched by the thread's message loop (the show's).
class MessageWindow {
 public:
  using Handler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  Handler handler_;
  HWND window_ = nullptr;
};

}  // namespace music
