/*
 * Runs the show's main window from creation to shutdown. Input arrives two ways, posted messages
 * through the loop's MessageFilter and WM_SYSCOMMAND through HandleMessage, and both go by
 * ApplicationEvents1Message to the slideshow. An exit outcome leads through TryExit to FormClose,
 * which posts the quit that ends the loop. FormShow has to follow construction, since it installs
 * the filter and opens the slides.
 */
#include "show/win32/fullscreen_form.h"

#include "platform/random.h"
#include "platform/win32/wide_text.h"
#include "show/win32/orvanescreen.h"

namespace show {

TFullscreenForm::TFullscreenForm(core::Runtime& rt, std::shared_ptr<Win32MessageLoop> loop)
    : Slides(rt, loop, *this), rt_(rt), loop_(std::move(loop)) {
  const std::vector<RECT> monitors = DesktopMonitors();
  const RECT primary = monitors.empty() ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
                                        : monitors.front();
  Create(L"TFullscreenForm", L"    ", WS_POPUP | WS_CLIPCHILDREN, 0, primary, nullptr);
  // Built on the form's handle, so it has to wait until Create has made the window.
  rssPanel = std::make_unique<RssPanel>(Handle());
  // FormCreate
  platform::random::Randomize();
}

TFullscreenForm::~TFullscreenForm() {
  FormClose();
  // The filter captures this, and the loop is shared and may outlive the form.
  loop_->MessageFilter = nullptr;
  rssPanel.reset();
}

void TFullscreenForm::ShowPanel(const std::string& text) {
  rssPanel->SetText(text);
  rssPanel->Place();
  ::ShowWindow(rssPanel->Handle(), SW_SHOWNA);
}

void TFullscreenForm::HidePanel() { ::ShowWindow(rssPanel->Handle(), SW_HIDE); }

void TFullscreenForm::ShowMessage(const std::string& text) {
  MessageBoxW(nullptr, platform::Wide(text).c_str(), L"", MB_OK | MB_ICONERROR);
}

// ShowCursor steps a display counter up or down by one, and the cursor shows while the count is 0
// or more. Calls therefore add up instead of setting a state.
void TFullscreenForm::SetScreenSaverRunning(bool closing, bool cursorToo) {
  if (closing || rt_.HostWindow != 0) {
    saverSuspension_.SetRunning(false);
    if (cursorToo) ::ShowCursor(TRUE);
  } else {
    saverSuspension_.SetRunning(true);
    if (cursorToo) ::ShowCursor(FALSE);
  }
}

void TFullscreenForm::FormShow() {
  loop_->MessageFilter = [this](const MSG& message) { return ApplicationEvents1Message(message); };
  SetScreenSaverRunning(false, !rt_.SaverSetting.ShowCursor);
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::ShowWindow(Handle(), SW_SHOW);
  // The covers come before Slides.Open, whose first callback makes one surface for each cover
  // window.
  if (GetSystemMetrics(SM_CMONITORS) > 1) Covers.Create();
  Slides.Open(
      [this] {
        std::vector<std::unique_ptr<TransitionSurface>> surfaces;
        for (const auto& cover : Covers.Windows()) surfaces.push_back(SurfaceFillingWindow(cover->Handle(), loop_));
        return surfaces;
      },
      [this] { return SurfaceFillingWindow(Handle(), loop_); });
  rssPanel->Place();
  SetForegroundWindow(Handle());
  SetFocus(Handle());
  Slides.StartNews();
}

bool TFullscreenForm::ApplicationEvents1Message(const MSG& message) {
  // After closing, messages still in the queue go on to normal dispatch.
  if (closed_) return false;
  const Slideshow::InputOutcome outcome = Slides.ApplicationEvents1Message(
      {message.message, static_cast<std::uint32_t>(message.wParam), static_cast<std::int32_t>(message.lParam)});
  if (outcome.exit) TryExit();
  return outcome.handled;
}

LRESULT TFullscreenForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // Sent, not posted: the loop's filter never sees it.
    {
      MSG sent{};
      sent.hwnd = Handle();
      sent.message = message;
      sent.wParam = wParam;
      sent.lParam = lParam;
      // Returning 0 keeps a handled command from DefWindowProcW, which would carry it out, for
      // instance by starting the screen saver.
      if (ApplicationEvents1Message(sent)) return 0;
      break;
    }
    case WM_SIZE:
      if (Slides.MainRunner)
        if (auto* surface = dynamic_cast<TOrvanescreen*>(Slides.MainRunner->Surface.get())) surface->FillParent();
      // A size message can arrive while Create is still running, before the constructor has made
      // the panel.
      if (rssPanel) rssPanel->Place();
      return 0;
    // Not passed on: DefWindowProcW would destroy the window, which here lives as long as its
    // object.
    case WM_CLOSE:
      FormClose();
      return 0;
    default:
      break;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

void TFullscreenForm::TryExit() {
  Slides.ShowStopping = true;
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::ShowCursor(TRUE);
  FormClose();
  // With ShowCursor false and no host window, FormShow took the counter from 0 to -1. The call
  // above brings it to 0, FormClose to 1, and this one back to 0.
  if (!rt_.SaverSetting.ShowCursor) ::ShowCursor(FALSE);
  rt_.MouseMoveAllowance = 20;
}

void TFullscreenForm::FormClose() {
  if (closed_) return;
  // Set before the work below, so that a message arriving during the shutdown cannot start it
  // again.
  closed_ = true;
  SetScreenSaverRunning(true, true);
  if (rt_.RunMode == core::rmShow || rt_.PackagedExe) ::ShowWindow(Handle(), SW_HIDE);
  Slides.Close([this] { Covers.Free(); });
  // The show's window is the main window: its close ends the program.
  PostQuitMessage(0);
}

}  // namespace show
