#include "app/win32/show_window.h"

#include <windows.h>

#include "app/win32/news_companions.h"
#include "music/background_music.h"
#include "music/music_front_end.h"
#include "platform/window_activation.h"
#include "show/win32/fullscreen_form.h"
#include "show/win32/preview_forms.h"

namespace {

// The show works in device pixels: a picture as large as its monitor is drawn 1:1 whatever the
// monitor's scale. The call exists from Windows 10 1703 on; older systems are asked the
// system-wide way.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (const auto set = reinterpret_cast<SetContext>(
          reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))) {
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
  }
  SetProcessDPIAware();
}

}  // namespace

int RunShowWindow(core::Runtime& rt) {
  BecomeDpiAware();
  auto loop = std::make_shared<show::Win32MessageLoop>(show::FrameCosts::FromEnvironment());
  int result = 0;
  // The music and the news outlive the window (whose close stops them). Their timers and the
  // sound device's notices arrive at windows of this thread, so the show's loop runs them; a
  // feed download turns that loop while it waits, so the show goes on meanwhile.
  music::MusicFrontEnd musicFrontEnd;
  music::BackgroundMusic backgroundMusic(rt, musicFrontEnd);
  news::NewsDisplay news(rt, [loop] {
    loop->ProcessEvents();
    MSG quit;
    return !PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
  });
  {
    show::TFullscreenForm form(rt, loop);
    form.Slides.Companions.StartBackgroundMusic = [&] { backgroundMusic.StartBackgroundMusic(); };
    form.Slides.Companions.StopAllMusic = [&] { musicFrontEnd.StopAllMusic(true); };
    ConnectNews(form, news);
    form.FormShow();
    if (!form.Closed()) result = loop->Run();
  }
  if (rt.RunMode == core::rmShow && rt.PreviousForeground != 0) platform::ActivateWindow(rt.PreviousForeground);
  return result;
}

int RunPreviewWindow(core::Runtime& rt) {
  BecomeDpiAware();
  auto loop = std::make_shared<show::Win32MessageLoop>();
  if (show::StaticPreviewApplies(rt)) {
    show::TCommercePreviewForm form(rt);
    return form.FormShow() ? loop->Run() : 0;
  }
  show::TPreviewForm form(rt, loop);
  return form.FormShow() ? loop->Run() : 0;
}
