#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "settingsui/dialog_choices.h"
#include "settingsui/form_content.h"
#include "settingsui/win32/banner_picture.h"
#include "settingsui/win32/control_ids.h"
#include "settingsui/win32/dialog_look.h"
#include "settingsui/win32/page_panel.h"

namespace settingsui::win32 {

// How one control is placed: at 96 dpi in its parent, scaled at layout.
struct Placement {
  HWND hwnd = nullptr;
  RECT base{};
  FontRole font = FontRole::Window;
  bool fitsText = false;  // width and height from its text (labels, check boxes)
  bool checkBox = false;  // its text follows the box
  int rightEdge = -1;     // right-aligned there, when >= 0
};

class TDistributeConfigForm {
 public:
  explicit TDistributeConfigForm(core::Runtime& rt) : rt_(rt) {}
  void ShowModal();

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Controls (dialog_controls.cpp).
  void CreateControls();
  void CreateOptionsPage();
  void CreateExitPage();
  void CreateReadmePage();
  HWND Add(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int id, RECT base,
           FontRole font = FontRole::Window);
  HWND AddLabel(HWND parent, const std::wstring& text, int id, int x, int y,
                FontRole font = FontRole::Window);
  HWND AddCheck(HWND parent, const std::wstring& text, int id, int x, int y);
  HWND AddDropDown(HWND parent, int id, POINT at, const std::vector<std::wstring>& items);
  HWND AddSpin(HWND parent, int id, int upDownId, POINT at, int low, int high);
  void AddHint(HWND control, const std::wstring& text);
  Placement* PlacementOf(HWND hwnd);
  void Layout();
  void FitWindow(const RECT* suggested);
  void ShowPage(int page);

  // Behaviour (config_dialog.cpp).
  void FormShow();
  void ShowContactLabels(const ContactLabels& contact);
  void ShowBanner(const BannerPlan& plan);
  void ShowCursorCheckClick();
  DialogChoices Choices() const;
  void BtnOKClick();
  void Close();
  void TextWebsiteClick(HWND sender);
  void BannerImageClick();
  bool IsLink(HWND control) const;
  INT_PTR ColourStatic(HDC dc, HWND control);
  void DrawBanner(const DRAWITEMSTRUCT& item) const;

  core::Runtime& rt_;
  HWND hwnd_ = nullptr;
  DialogLook look_;
  std::vector<Placement> placements_;
  std::vector<std::unique_ptr<PagePanel>> pages_;  // Options, Exit Conditions, Readme
  std::vector<int> tabPages_;                      // the page of each shown tab
  // The labels a click opens an address from: the address is their hint too.
  std::vector<std::pair<HWND, std::string>> links_;
  bool bannerOpensAddress_ = false;
  HWND tooltip_ = nullptr;
  BannerPicture banner_;

  HWND BannerImage = nullptr;
  HWND title_label = nullptr;
  HWND AuthorLabel = nullptr;
  HWND WebsiteLabel = nullptr;
  HWND PageControl1 = nullptr;
  HWND sizeCb = nullptr;
  HWND sequenceCb = nullptr;
  HWND SpeedEdit = nullptr;
  HWND IntervalEdit = nullptr;
  HWND PlayMusicCheck = nullptr;
  HWND RssCheck = nullptr;
  HWND CaptionCheck = nullptr;
  HWND MouseMoveCheck = nullptr;
  HWND MousePressCheck = nullptr;
  HWND KeyboardCheck = nullptr;
  HWND ShowCursorCheck = nullptr;
  HWND EscKeyCheck = nullptr;
  HWND memo1 = nullptr;
  // The designer names "_Textorvane", "_TextWebsite" and "_BtnOK" lose their underscore: one
  // before a capital is reserved in C++.
  HWND Textorvane = nullptr;
  HWND TextWebsite = nullptr;
  HWND BtnOK = nullptr;
  HWND Button1 = nullptr;
};

}  // namespace settingsui::win32
