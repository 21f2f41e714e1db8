/*
 * Holds the settings of one saver run as plain data. The initial values double as the defaults for
 * missing keys, because ReadField hands each field's present value to the reader; changing one
 * here changes how files without that key behave. A scalar field is loaded through its entry in
 * SettingFields, and SaveSettings writes it back only when its key is also in kSavedFields.
 */
#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "core/effect_set.h"

namespace core {

using StringList = std::vector<std::string>;

// Every setting of the settings file, one field per key and named by it, plus the media lists,
// the feed list and the allowed effects. The defaults are those of a file without the key.
struct TSaverSetting {
  StringList FeedList;
  // LocateSettings empties this list and the four below it.
  StringList PictureList;
  StringList MusicList;
  StringList FlashList;
  StringList VideoList;
  StringList WebList;
  // Parsed from a comma-separated list of numbers by LoadSettings rather than through the field
  // table, and not among the saved fields.
  EffectSet UseEffects;

  bool UseFeed = false;
  bool RandomFeed = true;
  int BlogInterval = 12;
  int BlogListBlendValue = 200;
  int BlogBlendValue = 240;
  bool BlogListCustomized = false;
  bool BlogListShow = true;
  int BlogListWidth = 437;
  bool BlogShow = true;
  bool HookApplete = false;
  // Stored in one byte, so only 0..255 survive loading; larger integers lose their upper bits.
  std::uint8_t ImageSize = 0;
  bool AllowReverseTransition = false;
  bool ClearOldImage = false;
  int ImageInterval = 3;
  int BackgroundColor = 0;
  std::string PicturePath;
  bool PlayMusic = true;
  bool RandomMusic = false;
  bool LoopMusic = true;
  std::string MusicPath;
  int EffectSpeed2 = 3;
  bool ForceHide = false;
  // LoadSettings lets only 1..5 through and turns every other number into 0.
  std::uint8_t Position = 0;
  int X = 10;
  int Y = 10;
  std::string FontName{"MS Sans Serif"};
  int FontSize = 9;
  // 16777215 is 0xFFFFFF, white.
  int FontColor = 16777215;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeout = false;
  bool MouseMove = false;
  bool MousePress = true;
  bool KeyboardPress = true;
  bool ShowCursor = false;
  bool OnlyEscKeyExit = false;
  int FlashSize = 0;
  int FlashQuality = 1;
  int FlashColor = 0;
  bool FlashMute = false;
  int FlashStopTime = 10;
  int FlashDownloadTime = 20;
  bool FlashPreview = true;
  int VideoSize = 0;
  bool VideoMute = false;
  int VideoDownloadTime = 20;
  bool VideoShowStatus = false;
  bool VideoControlBar = false;
  bool VideoPreview = false;
  bool WebImage = true;
  bool WebSound = true;
  bool WebVideo = true;
  bool WebScript = true;
  bool WebActiveX = true;
  bool WebOffline = false;
  bool WebOnline = false;
  bool WebHideScrollBar = true;
  int WebInterval = 10;
  bool WebShowStatus = true;
  bool WebLastPage = false;
  bool WebLinkExit = false;
  std::string ScrName{"Screensaver Setting"};
  bool RandomPosition = false;
  std::string BuildName;
  std::string BuildAuthor;
  std::string BuildWebsite;
  std::string BuildEmail;
  std::string IconFile;
  bool ImageEncrypt = false;
  bool HideOrvaneText = false;
  bool Build_NotCreateIcons = false;
  bool Build_DisableSetupPrompt = false;
  bool NoUserSetting = false;
  // Set by LocateSettings to a path inside DataFolder; it is not among the fields SaveSettings
  // writes.
  std::string TempImageFile;
  bool Back_Mode_UseColor = true;
  bool Back_Image_UseTiled = true;
  std::string Back_Image_Filename;
  // Empty only until LoadSettings puts the sample folder's background subfolder here, which then
  // acts as the default.
  std::string Back_Image_Path;
  // This field and the next two are separate from BuildAuthor, BuildWebsite and BuildEmail: those
  // are written by SaveSettings, these are not.
  std::string Author;
  std::string Website;
  std::string ScrEmail;
  bool MediaPlayerMp3 = true;
  bool TransparentMode = false;
  int TransparentModeColor = 0;
  bool ShowSplash = false;
  std::string SplashImage;
  bool ImageSameMonitor = true;
  bool FlashSameMonitor = true;
  bool VideoSameMonitor = true;
  bool WebSameMonitor = true;
  // Starts at 1, while the other three sequence fields start at 0.
  std::uint8_t ImageSequence = 1;
  std::uint8_t FlashSequence = 0;
  std::uint8_t VideoSequence = 0;
  std::uint8_t WebSequence = 0;
  // From here to Build_ShowInstallLicense the fields are absent from kSavedFields, so changing
  // them in memory does not alter the settings file.
  bool Build_UseBanner = false;
  bool Build_HideTitle = false;
  std::string Build_BannerTips;
  std::string Build_BannerURL;
  std::string Build_BannerImage{"orvanebanner.jpg"};
  bool Build_UseStaticPreview = false;
  std::string Build_StaticImage;
  bool Build_ShowInstallLicense = false;
  std::string Build_ReadmeText;
  int WebImageMinSize = 20;
  bool WebImageSilentMode = true;
  // Comes from a text file of its own instead of a settings key, and is empty when that file
  // cannot be found or read.
  std::string Build_LicenseText;  // the package's licence text, when it carries one
};

}  // namespace core
