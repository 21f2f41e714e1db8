/*
 * Runs the settings dialog as a modal window and joins its controls to the saver's settings. On
 * creation the controls are made, filled from the prepared content and then laid out; later
 * messages pass through one handler to small methods. A shared list of label and address pairs
 * decides which labels act as links and what a click on them opens. OK reads the controls back and
 * stores them before the dialog ends, while the other ways out only end it.
 */
#include "settingsui/win32/config_dialog.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "core/display_text.h"
#include "platform/win32/wide_text.h"
#include "settingsui/banner.h"
#include "settingsui/open_address.h"
#include "settingsui/win32/config_dialog_window.h"

namespace settingsui::win32 {
namespace {

constexpr COLORREF kLinkColour = RGB(0x37, 0x37, 0xff);
constexpr COLORREF kCreditColour = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kFrameColour = RGB(0x40, 0x80, 0x80);

// Texts of the saver's settings and read-me, whatever they were written in.
std::wstring ScreenText(const std::string& text) { return platform::Wide(core::DisplayText(text)); }

// The edit control breaks lines at CR LF only; a last line break adds no empty line.
std::wstring EditLines(const std::wstring& text) {
  std::wstring lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // This CR is dropped because the LF after it brings its own: "a\r\nb" and "a\nb" both become
    // "a\r\nb". A CR without an LF passes through unchanged.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    if (text[i] == L'\n') lines += L'\r';
    lines += text[i];
  }
  if (lines.ends_with(L"\r\n")) lines.resize(lines.size() - 2);
  return lines;
}

bool Ticked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Tick(HWND box, bool ticked) { SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0); }

// Any edit other than the speed field counts as the interval field, and the up-down must share the
// edit's parent to be found.
HWND UpDownOf(HWND edit) { return GetDlgItem(GetParent(edit), GetDlgCtrlID(edit) == kSpeedEdit ? kSpeedUpDown : kIntervalUpDown); }

// A spin field holds a whole number within its limits; one outside them shows as the nearest.
void SetSpin(HWND edit, int value) {
  int low = 0, high = 0;
  SendMessageW(UpDownOf(edit), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  SendMessageW(UpDownOf(edit), UDM_SETPOS32, 0, std::clamp(value, low, high));
}

// What was typed, kept within the limits; a field left without a number keeps the last value.
int SpinValue(HWND edit) {
  HWND upDown = UpDownOf(edit);
  int low = 0, high = 0;
  SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  wchar_t text[32] = {};
  GetWindowTextW(edit, text, 32);
  wchar_t* end = nullptr;
  const long typed = std::wcstol(text, &end, 10);
  // The end pointer stays at the start when no number could be read, as for "" or "abc". Text
  // after a number is ignored, so "12x" counts as 12.
  if (end == text) return static_cast<int>(SendMessageW(upDown, UDM_GETPOS32, 0, 0));
  return static_cast<int>(std::clamp<long>(typed, low, high));
}

}  // namespace

void RunConfigDialog(core::Runtime& rt) {
  TDistributeConfigForm form(rt);
  form.ShowModal();
}

void TDistributeConfigForm::ShowModal() {
  // Sizes in the monitor's own pixels, whatever the process declared.
  const DPI_AWARENESS_CONTEXT before = SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // A template without controls: they are made in code, in the monitor's pixels.
  struct alignas(4) {
    // The three zero words after the template stand for no menu, the default dialog class and an
    // empty title. Windows expects the whole block aligned to four bytes.
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } empty{};
  empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, nullptr, &DialogProc,
                          reinterpret_cast<LPARAM>(this));
  // A null result means the switch failed, so there is nothing to put back.
  if (before) SetThreadDpiAwarenessContext(before);
}

INT_PTR CALLBACK TDistributeConfigForm::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<TDistributeConfigForm*>(lParam);
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    // Set before the message is handled, since creating the controls already needs the window.
    form->hwnd_ = hwnd;
  }
  // Messages sent before WM_INITDIALOG find no form stored yet and get the default handling.
  auto* form = reinterpret_cast<TDistributeConfigForm*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  return form ? form->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR TDistributeConfigForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The order matters: the scale must be known before anything is measured, and FormShow
      // changes placements and fonts, which take effect only if Layout comes after it.
      look_.SetDpi(GetDpiForWindow(hwnd_));
      CreateControls();
      FormShow();
      FitWindow(nullptr);
      Layout();
      return TRUE;
    case WM_DPICHANGED:
      look_.SetDpi(HIWORD(wParam));
      // For this message lParam points to the window rectangle Windows suggests for the new scale.
      FitWindow(reinterpret_cast<const RECT*>(lParam));
      Layout();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const HWND sender = reinterpret_cast<HWND>(lParam);
      switch (id) {
        case kBtnOK:
          BtnOKClick();
          return TRUE;
        case kButton1:
          Close();
          return TRUE;
        case IDCANCEL:  // Esc: the form has no cancel binding, it stays open
          return TRUE;
        case kMouseMoveCheck:
        case kMousePressCheck:
        case kKeyboardCheck:
        case kShowCursorCheck:
        case kEscKeyCheck:
          if (HIWORD(wParam) == BN_CLICKED) ShowCursorCheckClick();
          return TRUE;
        case kWebsiteLabel:
        case kAuthorLabel:
        case kTextWebsite:
          // The author label is a link only for some savers, so a click on it must be checked
          // against the list.
          if (HIWORD(wParam) == STN_CLICKED && IsLink(sender)) TextWebsiteClick(sender);
          return TRUE;
        case kBannerImage:
          if (HIWORD(wParam) == STN_CLICKED) BannerImageClick();
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      if (note->hwndFrom == PageControl1 && note->code == TCN_SELCHANGE) {
        const int tab = TabCtrl_GetCurSel(PageControl1);
        // The tab's position is not the page number when tabs are left out, so it is looked up.
        if (tab >= 0 && tab < static_cast<int>(tabPages_.size())) ShowPage(tabPages_[tab]);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      Close();
      return TRUE;
    case WM_SETCURSOR: {
      const HWND over = reinterpret_cast<HWND>(wParam);
      if (IsLink(over) || (over == BannerImage && bannerOpensAddress_)) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        // A dialog procedure hands back its result through DWLP_MSGRESULT; TRUE here stops further
        // handling that would set the cursor again.
        SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CTLCOLORSTATIC:
      return ColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      if (wParam != kBannerImage) return FALSE;
      DrawBanner(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_PAINT: {
      // Shape1: the frame of the banner area.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      // Given at 96 dpi: at 144 dpi the frame runs from 27,21 to 729,111.
      const RECT frame = look_.Scale(RECT{18, 14, 18 + 468, 14 + 60});
      HBRUSH brush = CreateSolidBrush(kFrameColour);
      const int pen = std::max(1, look_.Scale(1));
      // FrameRect draws a border one unit thick, so a thicker frame is built from nested ones,
      // each a pixel further in.
      for (int i = 0; i < pen; ++i) {
        const RECT r{frame.left + i, frame.top + i, frame.right - i, frame.bottom - i};
        FrameRect(dc, &r, brush);
      }
      DeleteObject(brush);
      EndPaint(hwnd_, &ps);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void TDistributeConfigForm::FormShow() {
  const FormContent c = PrepareFormContent(rt_);
  SetWindowTextW(title_label, ScreenText(c.title).c_str());
  SetWindowTextW(memo1, EditLines(ScreenText(c.readme)).c_str());

  // An index of -1 clears the selection, and Choices reads it back as -1.
  SendMessageW(sizeCb, CB_SETCURSEL, static_cast<WPARAM>(c.sizeIndex), 0);
  SendMessageW(sequenceCb, CB_SETCURSEL, static_cast<WPARAM>(c.sequenceIndex), 0);
  SetSpin(IntervalEdit, c.interval);
  SetSpin(SpeedEdit, c.speed);

  ShowWindow(CaptionCheck, c.caption.visible ? SW_SHOW : SW_HIDE);
  Tick(CaptionCheck, c.caption.ticked);
  ShowWindow(PlayMusicCheck, c.music.visible ? SW_SHOW : SW_HIDE);
  Tick(PlayMusicCheck, c.music.ticked);
  ShowWindow(RssCheck, c.rss.visible ? SW_SHOW : SW_HIDE);
  Tick(RssCheck, c.rss.ticked);
  if (c.captionMovedUp) {
    Placement* caption = PlacementOf(CaptionCheck);
    // The move is in 96-dpi units on the stored placement, so it shows once Layout has run and
    // survives a change of scale.
    OffsetRect(&caption->base, 0, -15);
  }

  Tick(MouseMoveCheck, c.mouseMove);
  Tick(MousePressCheck, c.mousePress);
  Tick(KeyboardCheck, c.keyboardPress);
  Tick(ShowCursorCheck, c.showCursor);
  Tick(EscKeyCheck, c.onlyEscKeyExit);
  // Setting ticks from code sends no click, so the enabled state is brought in line by hand.
  ShowCursorCheckClick();

  ShowWindow(Textorvane, c.creditVisible ? SW_SHOW : SW_HIDE);
  ShowWindow(TextWebsite, c.creditVisible ? SW_SHOW : SW_HIDE);
  // The list must already hold its first link here; front() on an empty list is undefined. The
  // contact labels add theirs later.
  AddHint(TextWebsite, ScreenText(links_.front().second));

  // A page control cannot hide a tab: only the tabs that show are put in.
  const wchar_t* captions[] = {L"Options", L"Exit Conditions", L"Readme"};
  const bool shown[] = {c.optionTabsVisible, c.optionTabsVisible, c.readmeTabVisible};
  // Each tab is inserted at the current count and its page noted at the same index. With only the
  // read-me shown, tabPages_ is {2} and tab 0 leads to page 2.
  for (int page = 0; page < 3; ++page) {
    if (!shown[page]) continue;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(captions[page]);
    SendMessageW(PageControl1, TCM_INSERTITEMW, tabPages_.size(), reinterpret_cast<LPARAM>(&item));
    tabPages_.push_back(page);
  }
  // The active page shows even when its tab is hidden (an empty read-me page).
  ShowPage(c.openOnReadme ? 2 : 0);

  ShowContactLabels(c.contact);
  ShowBanner(c.banner);
}

void TDistributeConfigForm::ShowContactLabels(const ContactLabels& contact) {
  SetWindowTextW(AuthorLabel, ScreenText(contact.authorText).c_str());
  SetWindowTextW(WebsiteLabel, ScreenText(contact.websiteText).c_str());
  AddHint(WebsiteLabel, ScreenText(contact.websiteHint));
  links_.push_back({WebsiteLabel, contact.websiteHint});
  if (contact.authorIsLink) {
    // Only the stored font changes here; like the moved rectangle below, it relies on the later
    // Layout.
    PlacementOf(AuthorLabel)->font = FontRole::Link;
    AddHint(AuthorLabel, ScreenText(contact.authorHint));
    links_.push_back({AuthorLabel, contact.authorHint});
  }
  if (contact.authorOnWebsiteLine) PlacementOf(AuthorLabel)->base = PlacementOf(WebsiteLabel)->base;
}

void TDistributeConfigForm::ShowBanner(const BannerPlan& plan) {
  // Without a picture that loads, the hint and the hand cursor are left out as well.
  if (plan.picturePath.empty() || !banner_.Load(plan.picturePath)) return;
  SetWindowPos(BannerImage, plan.inFront ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  AddHint(BannerImage, ScreenText(plan.hint));
  ShowWindow(BannerImage, SW_SHOW);
  bannerOpensAddress_ = plan.handCursor;
}

void TDistributeConfigForm::ShowCursorCheckClick() {
  // Greyed boxes keep their ticks, and Choices still reads them, so switching the cursor or Esc
  // option on does not lose the user's earlier selection.
  const bool enabled = EventExitsEnabled(Ticked(ShowCursorCheck), Ticked(EscKeyCheck));
  for (HWND box : {MouseMoveCheck, MousePressCheck, KeyboardCheck}) EnableWindow(box, enabled);
}

DialogChoices TDistributeConfigForm::Choices() const {
  DialogChoices d;
  d.mouseMove = Ticked(MouseMoveCheck);
  d.mousePress = Ticked(MousePressCheck);
  d.keyboardPress = Ticked(KeyboardCheck);
  d.showCursor = Ticked(ShowCursorCheck);
  d.onlyEscKeyExit = Ticked(EscKeyCheck);
  d.interval = SpinValue(IntervalEdit);
  d.sizeIndex = static_cast<int>(SendMessageW(sizeCb, CB_GETCURSEL, 0, 0));
  d.sequenceIndex = static_cast<int>(SendMessageW(sequenceCb, CB_GETCURSEL, 0, 0));
  d.speed = SpinValue(SpeedEdit);
  d.playMusic = Ticked(PlayMusicCheck);
  d.useFeed = Ticked(RssCheck);
  d.showCaption = Ticked(CaptionCheck);
  return d;
}

void TDistributeConfigForm::BtnOKClick() {
  // The choices are read from live controls, so this has to come before the dialog ends.
  StoreChoices(rt_, Choices());
  EndDialog(hwnd_, IDOK);
}

void TDistributeConfigForm::Close() { EndDialog(hwnd_, IDCANCEL); }

void TDistributeConfigForm::TextWebsiteClick(HWND sender) {
  for (const auto& [label, address] : links_)
    if (label == sender) OpenAddress(address);
}

void TDistributeConfigForm::BannerImageClick() { OpenAddress(BannerAddress(rt_.SaverSetting.Build_BannerURL)); }

bool TDistributeConfigForm::IsLink(HWND control) const {
  return std::any_of(links_.begin(), links_.end(), [control](const auto& link) { return link.first == control; });
}

INT_PTR TDistributeConfigForm::ColourStatic(HDC dc, HWND control) {
  COLORREF colour = GetSysColor(COLOR_WINDOWTEXT);
  // The credit labels are tested before the links, so the credit's address keeps its grey even
  // though it can be clicked.
  if (control == Textorvane || control == TextWebsite) colour = kCreditColour;
  else if (IsLink(control)) colour = kLinkColour;
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  // The brush belongs to the system and must not be deleted, unlike the one made for the frame.
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

void TDistributeConfigForm::DrawBanner(const DRAWITEMSTRUCT& item) const { banner_.Draw(item.hDC, item.rcItem); }

}  // namespace settingsui::win32
