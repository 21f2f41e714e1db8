/*
 * Paints the dialog's white pages with their group captions and hands their controls' messages on
 * to the dialog. The constructor registers the window class, creates the window hidden and stores
 * the object's address in it, where the window procedure finds it again. The object must therefore
 * stay where it is, and the look it refers to must outlive it.
 */
#include "settingsui/win32/page_panel.h"

namespace settingsui::win32 {
namespace {

constexpr wchar_t kClassName[] = L"OrvaneDialogPage";
constexpr COLORREF kGroupLine = RGB(0xa0, 0xa0, 0xa0);

void RegisterPanelClass(WNDPROC proc) {
  // A static local is set up once, so later panels find the class already registered.
  static const bool registered = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

PagePanel::PagePanel(HWND dialog, int id, const DialogLook& look, std::vector<FlatGroup> groups)
    : look_(look), groups_(std::move(groups)) {
  RegisterPanelClass(&PagePanel::Proc);
  // Control parent: Tab and the dialog keys reach the controls inside.
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, nullptr,
                          WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, dialog,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  // Messages sent during creation arrive before this, which is why the window procedure checks for
  // null.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The result is at 96 dpi, as Layout scales it later; `group` must be a valid index.
POINT PagePanel::InGroup(std::size_t group, int x, int y) const {
  return {groups_[group].base.left + x, groups_[group].base.top + y};
}

void PagePanel::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  HPEN pen = CreatePen(PS_SOLID, 1, kGroupLine);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldFont = SelectObject(dc, look_.Font(FontRole::Bold));
  SetBkColor(dc, RGB(0xff, 0xff, 0xff));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  for (const FlatGroup& g : groups_) {
    const RECT r = look_.Scale(g.base);
    const int lineY = r.top + look_.Scale(7);
    MoveToEx(dc, r.left, lineY, nullptr);
    LineTo(dc, r.right, lineY);
    // The caption sits on the line, with the page's white behind it.
    SIZE text{};
    GetTextExtentPoint32W(dc, g.caption.c_str(), static_cast<int>(g.caption.size()), &text);
    const int x = r.left + look_.Scale(6);
    const int pad = look_.Scale(3);
    // Centred on the line: at 96 dpi a group at the page's y 6 has its line at 13, and a caption
    // 14 high covers 6 to 20.
    RECT behind{x, lineY - text.cy / 2, x + text.cx + 2 * pad, lineY - text.cy / 2 + text.cy};
    ExtTextOutW(dc, x + pad, behind.top, ETO_OPAQUE, &behind, g.caption.c_str(),
                static_cast<UINT>(g.caption.size()), nullptr);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK PagePanel::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PagePanel*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      if (!self) break;
      self->Paint();
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels and check boxes stand on the page's white.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      SetBkColor(dc, RGB(0xff, 0xff, 0xff));
      // The control fills its background with the brush returned; a stock brush needs no deleting.
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_COMMAND:
    case WM_NOTIFY:
      // The dialog's answer goes back to the control that sent the message.
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace settingsui::win32
