#pragma once
#include <windows.h>

namespace settingsui::win32 {

// The dialog's controls, each named after its designer name. OK carries the system's IDOK, so
// that Enter presses it; Cancel must not carry IDCANCEL, as the dialog does not close on Esc.
enum ControlId : int {
  kBtnOK = IDOK,
  kButton1 = 100,
  kBannerImage,
  kTitleLabel,
  kAuthorLabel,
  kWebsiteLabel,
  kPageControl1,
  kTabSheet1,  // the pages' white panels
  kTabSheet2,
  kTabSheet3,
  kSizeCb,
  kSequenceCb,
  kSpeedEdit,
  kIntervalEdit,
  kPlayMusicCheck,
  kRssCheck,
  kCaptionCheck,
  kMouseMoveCheck,
  kMousePressCheck,
  kKeyboardCheck,
  kShowCursorCheck,
  kEscKeyCheck,
  kMemo1,
  kTextorvane,
  kTextWebsite,
  kSpeedUpDown,
  kIntervalUpDown,
};

// The dialog's caption, by which its window is found.
inline constexpr const wchar_t* kDialogCaption = L"Image Saver Setting";

}  // namespace settingsui::win32
