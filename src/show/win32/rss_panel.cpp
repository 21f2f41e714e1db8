/*
 * Shows one line of text in a strip along the bottom of the parent window. SetText only stores the
 * text and invalidates; the next WM_PAINT converts and draws it. The constructor places the strip
 * once, so Place has to be called again when the parent changes size.
 */
#include "show/win32/rss_panel.h"

#include "core/display_text.h"
#include "platform/win32/wide_text.h"

namespace show {

RssPanel::RssPanel(HWND parent)
    : font_(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif")) {
  Create(L"TOrvanePanel", L"", WS_CHILD | WS_CLIPSIBLINGS, 0, RECT{0, 0, 0, kHeight}, parent);
  Place();
}

RssPanel::~RssPanel() {
  // The window goes first, because a paint arriving after DeleteObject would select a font that no
  // longer exists.
  Destroy();
  DeleteObject(font_);
}

void RssPanel::SetText(const std::string& text) {
  text_ = text;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void RssPanel::Place() {
  RECT parent{};
  GetClientRect(GetParent(Handle()), &parent);
  SetWindowPos(Handle(), HWND_TOP, 0, parent.bottom - kHeight, parent.right, kHeight, SWP_NOACTIVATE);
}

LRESULT RssPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return NativeWindow::HandleMessage(message, wParam, lParam);
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(Handle(), &ps);
  RECT r{};
  GetClientRect(Handle(), &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 255, 255));
  const std::wstring text = platform::Wide(core::DisplayText(text_));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // A font still selected into a device context cannot be deleted, so the old one goes back.
  SelectObject(dc, old);
  EndPaint(Handle(), &ps);
  return 0;
}

}  // namespace show
