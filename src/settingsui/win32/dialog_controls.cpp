// The dialog's controls: places, captions and fonts, and their layout at the monitor's DPI.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "settingsui/win32/config_dialog_window.h"

namespace settingsui::win32 {
namespace {

constexpr int kClientWidth = 503;
constexpr int kClientHeight = 350;
constexpr int kCheckBoxWidth = 13;  // the box, before the check box's text
constexpr int kCheckBoxGap = 5;
// A combo box takes its height with the open list included, so AddDropDown adds this to the 21 of
// the field: 111 in all at 96 dpi.
constexpr int kDropListHeight = 90;  // the open list under a drop-down field

RECT At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// Measures the control's present text in the given font, in device pixels. DT_CALCRECT draws
// nothing and only widens the rectangle. The font must be selected first, as a DC from GetDC
// starts with the system's default font, and the old one goes back before the DC is released.
SIZE TextSize(HWND control, HFONT font, UINT format) {
  // The length leaves out the closing null, which GetWindowTextW does write, hence one character
  // more; the resize below then cuts the string to what was really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  if (text.empty()) text = L" ";  // an empty label keeps the height of a line
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | format);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right, r.bottom};
}

}  // namespace

// Creates a control with no size and notes its 96-dpi place and font; Layout later gives it both
// on the screen. A control made here therefore needs no code of its own to follow a DPI change.
// For a child window the menu argument carries the control's id.
HWND TDistributeConfigForm::Add(HWND parent, const wchar_t* cls, const std::wstring& text,
                                DWORD style, int id, RECT base, FontRole font) {
  HWND hwnd = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  placements_.push_back({hwnd, base, font});
  return hwnd;
}

// The place has no size, because fitsText makes Layout measure the text. SS_NOTIFY lets the label
// report clicks to its parent, which a static control otherwise does not do.
HWND TDistributeConfigForm::AddLabel(HWND parent, const std::wstring& text, int id, int x, int y,
                                     FontRole font) {
  // No prefix: the saver's own texts show every "&" they hold.
  HWND label = Add(parent, L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, id, At(x, y, 0, 0), font);
  PlacementOf(label)->fitsText = true;
  return label;
}

HWND TDistributeConfigForm::AddCheck(HWND parent, const std::wstring& text, int id, int x, int y) {
  HWND box = Add(parent, L"BUTTON", text, BS_AUTOCHECKBOX | BS_FLAT | WS_TABSTOP, id, At(x, y, 0, 0));
  // The pointer leads into placements_ and holds only until the next Add, which may move the
  // vector's elements.
  Placement* p = PlacementOf(box);
  p->fitsText = true;
  p->checkBox = true;
  return box;
}

HWND TDistributeConfigForm::AddDropDown(HWND parent, int id, POINT at,
                                        const std::vector<std::wstring>& items) {
  HWND combo = Add(parent, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id,
                   At(at.x, at.y, 121, 21 + kDropListHeight));
  // Without CBS_SORT each string goes to the end, so an item's index in the combo box is its index
  // in `items`.
  for (const auto& item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  return combo;
}

// Joins a number field with an up-down control that writes its position into it. The range bounds
// the arrows, while ES_NUMBER keeps typing to digits. The up-down is not in placements_: it takes
// its place from its buddy, which Layout sets anew.
HWND TDistributeConfigForm::AddSpin(HWND parent, int id, int upDownId, POINT at, int low, int high) {
  HWND edit = Add(parent, WC_EDITW, L"", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, id,
                  At(at.x, at.y, 60, 21));
  HWND upDown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                    UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(upDownId)),
                                GetModuleHandleW(nullptr), nullptr);
  SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  SendMessageW(upDown, UDM_SETRANGE32, low, high);
  return edit;
}

// Sets, replaces or, with an empty text, removes a control's hint. The tooltip knows a tool by its
// owner window and id together, so taking the old one out first keeps a second call from adding a
// double. TTF_SUBCLASS lets the tooltip watch the control's mouse messages by itself.
void TDistributeConfigForm::AddHint(HWND control, const std::wstring& text) {
  TTTOOLINFOW tool{};
  // This size ends before the structure's last field, so that common controls older than version 6
  // accept it too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (text.empty()) return;
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Gives null for a window that Add did not make, such as an up-down control.
Placement* TDistributeConfigForm::PlacementOf(HWND hwnd) {
  for (Placement& p : placements_)
    if (p.hwnd == hwnd) return &p;
  return nullptr;
}

// Builds the whole dialog inside hwnd_, which must exist by now. Nothing has its final size or
// font until Layout runs. The tooltip comes first, as AddHint sends its messages there.
void TDistributeConfigForm::CreateControls() {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  SetWindowTextW(hwnd_, kDialogCaption);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Hints come up a tenth of a second after the mouse stops over a control.
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 100);

  title_label = AddLabel(hwnd_, L"", kTitleLabel, 28, 24, FontRole::Title);
  AuthorLabel = AddLabel(hwnd_, L"", kAuthorLabel, 476, 36);
  // The label ends at 476 whatever its length; Layout works out its left edge from the text and
  // ignores the x given above.
  PlacementOf(AuthorLabel)->rightEdge = 476;
  WebsiteLabel = AddLabel(hwnd_, L"", kWebsiteLabel, 476, 51, FontRole::Link);
  PlacementOf(WebsiteLabel)->rightEdge = 476;
  // Under the labels unless the saver puts it in front of them; stretched over the frame.
  BannerImage = Add(hwnd_, L"STATIC", L"", SS_OWNERDRAW | SS_NOTIFY, kBannerImage, At(18, 14, 468, 60));
  ShowWindow(BannerImage, SW_HIDE);

  PageControl1 = Add(hwnd_, WC_TABCONTROLW, L"", WS_TABSTOP, kPageControl1, At(17, 85, 468, 220));
  CreateOptionsPage();
  CreateExitPage();
  CreateReadmePage();
  // The pages' panels lie over the page control.
  SetWindowPos(PageControl1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  Textorvane = AddLabel(hwnd_, L"- Powered by", kTextorvane, 30, 322);
  // The address is widened character by character, which is right for plain ASCII only; links_
  // keeps the narrow string beside the label's window.
  const std::string maker = ORVANE_MAKER_HOMEPAGE;
  TextWebsite = AddLabel(hwnd_, std::wstring(maker.begin(), maker.end()), kTextWebsite, 95, 322,
                         FontRole::WindowUnderlined);
  links_.push_back({TextWebsite, maker});

  BtnOK = Add(hwnd_, L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kBtnOK, At(319, 315, 73, 25));
  Button1 = Add(hwnd_, L"BUTTON", L"&Cancel", BS_PUSHBUTTON | WS_TABSTOP, kButton1, At(401, 315, 73, 25));
}

void TDistributeConfigForm::CreateOptionsPage() {
  // The panel's window holds a pointer to its object, so pages_ owns the panels through
  // unique_ptr: the vector may grow without moving them. Their order, options, exit and read-me,
  // gives the page numbers that ShowPage takes.
  pages_.push_back(std::make_unique<PagePanel>(
      hwnd_, kTabSheet1, look_,
      std::vector<FlatGroup>{{At(8, 6, 222, 104), L"Image Options"}, {At(238, 6, 218, 104), L"Effects"}}));
  const PagePanel& page = *pages_.back();
  HWND panel = page.Handle();
  AddLabel(panel, L"Image size:", 0, page.InGroup(0, 14, 31).x, page.InGroup(0, 14, 31).y);
  // InGroup adds the group's corner: (85, 28) in the group at (8, 6) is (93, 34) in the page,
  // still at 96 dpi.
  sizeCb = AddDropDown(panel, kSizeCb, page.InGroup(0, 85, 28),
                       {L"Optimization", L"Original", L"Stretch", L"Fullscreen"});
  AddLabel(panel, L"Sequence:", 0, page.InGroup(0, 14, 67).x, page.InGroup(0, 14, 67).y);
  sequenceCb = AddDropDown(panel, kSequenceCb, page.InGroup(0, 85, 64), {L"In order", L"Shuffle", L"Intelligent"});

  AddLabel(panel, L"Transition speed:", 0, page.InGroup(1, 14, 31).x, page.InGroup(1, 14, 31).y);
  SpeedEdit = AddSpin(panel, kSpeedEdit, kSpeedUpDown, page.InGroup(1, 132, 28), 1, 5);
  AddLabel(panel, L"Redraw interval (sec):", 0, page.InGroup(1, 14, 67).x, page.InGroup(1, 14, 67).y);
  IntervalEdit = AddSpin(panel, kIntervalEdit, kIntervalUpDown, page.InGroup(1, 132, 64), 1, 1000);

  PlayMusicCheck = AddCheck(panel, L"Play background music", kPlayMusicCheck, 296, 125);
  RssCheck = AddCheck(panel, L"Display RSS content", kRssCheck, 296, 141);
  CaptionCheck = AddCheck(panel, L"Show Image Caption", kCaptionCheck, 296, 157);
}

void TDistributeConfigForm::CreateExitPage() {
  pages_.push_back(std::make_unique<PagePanel>(
      hwnd_, kTabSheet2, look_, std::vector<FlatGroup>{{At(8, 6, 448, 100), L"Saver Exit Conditions"}}));
  const PagePanel& page = *pages_.back();
  HWND panel = page.Handle();
  // The three boxes stand 24 apart inside the group, at 27, 51 and 75 in the page; the two after
  // them lie below the group and are placed in the page directly.
  MouseMoveCheck = AddCheck(panel, L"Mouse Move Event", kMouseMoveCheck, page.InGroup(0, 20, 21).x,
                            page.InGroup(0, 20, 21).y);
  MousePressCheck = AddCheck(panel, L"Mouse Button Press", kMousePressCheck, page.InGroup(0, 20, 45).x,
                             page.InGroup(0, 20, 45).y);
  KeyboardCheck = AddCheck(panel, L"Keyboard Button Press", kKeyboardCheck, page.InGroup(0, 20, 69).x,
                           page.InGroup(0, 20, 69).y);
  // "&&" shows one "&", as a check box's text underlines the letter after a single one.
  ShowCursorCheck = AddCheck(panel, L"Show mouse cursor && Ignore mouse events", kShowCursorCheck, 40, 127);
  EscKeyCheck = AddCheck(panel, L"Exit only when press ESC key ", kEscKeyCheck, 40, 152);
}

void TDistributeConfigForm::CreateReadmePage() {
  pages_.push_back(std::make_unique<PagePanel>(hwnd_, kTabSheet3, look_, std::vector<FlatGroup>{}));
  // Fills the page (Layout gives it the panel's size).
  memo1 = Add(pages_.back()->Handle(), WC_EDITW, L"",
              ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL |
                  WS_TABSTOP,
              kMemo1, At(0, 0, 0, 0));
}

// Places every control and gives it its font for the current DPI. It must run after
// CreateControls, whose windows it uses unchecked, and again after each SetDpi, which deletes the
// fonts the controls still hold. It starts from the 96-dpi places each time, so rounding does not
// add up over repeated runs.
void TDistributeConfigForm::Layout() {
  for (const Placement& p : placements_) {
    HFONT font = look_.Font(p.font);
    SendMessageW(p.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Edges are scaled, not widths, so controls that meet at 96 dpi still meet at other scales.
    RECT r = look_.Scale(p.base);
    if (p.fitsText) {
      // The font is already scaled, so this size must not be scaled again. Labels show "&" as it
      // is, but in a check box "&&" has to measure as one character.
      SIZE text = TextSize(p.hwnd, font, p.checkBox ? 0 : DT_NOPREFIX);
      if (p.checkBox) {
        // Room for the box, the gap and a small margin: at 144 dpi 27 + 3 = 30 pixels beside the
        // text, and a height of at least 26.
        text.cx += look_.Scale(kCheckBoxWidth + kCheckBoxGap) + look_.Scale(2);
        text.cy = std::max<LONG>(text.cy, look_.Scale(17));
      }
      // A negative rightEdge means none was set. At 144 dpi an edge of 476 lies at 714, so a text
      // 180 wide starts at 534.
      if (p.rightEdge >= 0) r.left = look_.Scale(p.rightEdge) - text.cx;
      r.right = r.left + text.cx;
      r.bottom = r.top + text.cy;
    }
    SetWindowPos(p.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The pages fill the page control's display area; the read-me fills its page.
  RECT area;
  // The page control already has its new size and font here, on which its display area depends.
  // The panels are children of the dialog, not of the page control, so the rectangle is turned
  // from screen into dialog coordinates first.
  GetWindowRect(PageControl1, &area);
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&area), 2);
  TabCtrl_AdjustRect(PageControl1, FALSE, &area);
  for (const auto& page : pages_)
    SetWindowPos(page->Handle(), nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(memo1, nullptr, 0, 0, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The arrows take their place at the right of their fields again.
  for (HWND edit : {SpeedEdit, IntervalEdit}) {
    // The up-down is a child of the same panel as its field, so it is looked up there and not in
    // the dialog.
    HWND upDown = GetDlgItem(GetParent(edit), edit == SpeedEdit ? kSpeedUpDown : kIntervalUpDown);
    // Setting the buddy again moves the arrows and narrows the field to make room for them; the
    // loop above has just given the field its full width back.
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Sizes the window so that its client area holds the layout: at 144 dpi 755 x 525. Of a suggested
// rectangle only the corner is used, as the size is worked out here.
void TDistributeConfigForm::FitWindow(const RECT* suggested) {
  RECT frame{0, 0, look_.Scale(kClientWidth), look_.Scale(kClientHeight)};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)), look_.Dpi());
  // The frame grows outwards from the client area, so left and top become negative and the full
  // size is the difference of the edges.
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int x, y;
  if (suggested) {
    x = suggested->left;
    y = suggested->top;
  } else {
    // Centred on the monitor the dialog comes up on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area leaves out the taskbar, and on another monitor it need not start at 0, hence
    // the sum of both edges.
    x = (monitor.rcWork.left + monitor.rcWork.right - width) / 2;
    y = (monitor.rcWork.top + monitor.rcWork.bottom - height) / 2;
  }
  SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows one page and hides the others; a number outside pages_ hides them all. Tabs and pages are
// counted apart, and tabPages_ gives the page behind each tab. A page without a tab leaves the
// selection alone. Selecting a tab from code sends no change notification, so this does not call
// itself back.
void TDistributeConfigForm::ShowPage(int page) {
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
    ShowWindow(pages_[i]->Handle(), i == page ? SW_SHOW : SW_HIDE);
  for (int tab = 0; tab < static_cast<int>(tabPages_.size()); ++tab)
    if (tabPages_[tab] == page) TabCtrl_SetCurSel(PageControl1, tab);
}

}  // namespace settingsui::win32
