/*
 * Works out where a saver's settings and samples lie, fills the settings record from the settings
 * file and writes the editable part back. LocateSettings must run before LoadSettings, since it
 * sets the folders and loads SettingsIni. In a packaged saver DetectPackage must come earlier
 * still, as it supplies SettingsFile. Scalar fields pass through ReadField and WriteField, driven
 * by the SettingFields table, while the effects, caption position and licence text are handled
 * separately.
 */
#include "core/settings_loader.h"

#include <array>
#include <cstring>

#include "core/feed_list.h"
#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/registry_helpers.h"
#include "core/settings_fields.h"
#include "core/text_helpers.h"
#include "platform/file_system.h"
#include "platform/ini_profile.h"

namespace core {

// ParseEffectSet counts a number only when a comma follows it, so the last one needs its trailing
// comma too.
const char* const kDefaultUseEffects =
    "59,58,70,69,82,83,81,80,84,85,6,5,23,22,7,8,14,15,31,32,113,112,111,110,114,115,116,65,66,76,"
    "77,100,102,101,103,106,107,104,105,67,68,78,79,108,109,86,88,87,89,93,91,92,90,96,97,94,95,98,"
    "99,16,17,33,34,123,124,125,126,60,61,71,72,63,62,73,74,75,64,11,12,28,29,53,54,55,57,24,25,45,"
    "44,46,43,117,118,127,129,128,133,132,131,130,135,134,142,143,144,";

namespace {

// Tries the sources in order: the install log, the user's registry keys, the program files folders
// and finally the executable's own folder. ExeFolder, SaverName and DataFolder must already be
// set.
std::string FindSampleFolder(const Runtime& rt) {
  const std::string logIni = rt.DataFolder + "log.ini";
  std::string folder = platform::ReadIniString(logIni, "install", rt.ExePath, "");
  // The log is asked by the full executable path first and by the saver's name only when that
  // gives nothing.
  if (folder.empty()) folder = platform::ReadIniString(logIni, "install", rt.SaverName, "");

  if (!FolderExists(folder)) {
    for (const std::string& key : {"\\Software\\Quillant\\" + rt.SaverName,
                                  std::string("\\Software\\Quillant\\OrvanePro")}) {
      if (const auto opened = rt.Registry.OpenKey(platform::Hive::CurrentUser, key)) {
        const auto value = opened->Value("");
        // The first key that opens ends the search, even when its default value is missing or not
        // text. The folder is then just a separator, which the length test below turns down.
        folder = (value && value->type == platform::RegistryValue::Type::String ? value->text : "") +
                 ToLocalPath("\\");
        break;
      }
    }
  }

  // Fewer than three characters means an empty result or a bare separator, so the usual install
  // folders are tried.
  if (folder.size() < 3) {
    const std::string pf = GetSpecialFolder(rt.Registry, 19);
    const std::array<std::string, 4> candidates = {
        pf + ToLocalPath("orvane\\Screensavers\\") + rt.SaverName + ToLocalPath("\\Sample\\"),
        pf + ToLocalPath("Screensavers\\") + rt.SaverName + ToLocalPath("\\Sample"),
        pf + ToLocalPath("orvane\\Screensaver Pro\\"),
        pf + ToLocalPath("orvane\\Screensaver\\"),
    };
    // The executable's folder stays the answer unless a candidate exists. With no program files
    // folder in the registry the candidates would be relative paths, hence the check on pf.
    folder = rt.ExeFolder;
    for (const auto& candidate : candidates) {
      if (!pf.empty() && FolderExists(candidate)) {
        folder = WithTrailingSeparator(candidate);
        break;
      }
    }
  }
  return WithTrailingSeparator(ToLocalPath(folder));
}

// The type of the member selects the reader at compile time. The field's present value is passed
// as the default, so a missing key leaves it as it was.
void ReadField(const IniFile& ini, const SettingField& field, TSaverSetting& s) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, bool>) {
          s.*member = ini.ReadBool(field.section, field.key, s.*member);
        } else if constexpr (std::is_same_v<T, int>) {
          s.*member = ini.ReadInteger(field.section, field.key, s.*member);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          // The cast keeps only the low byte: 258 becomes 2.
          s.*member = static_cast<std::uint8_t>(ini.ReadInteger(field.section, field.key, s.*member));
        } else {
          s.*member = ini.ReadString(field.section, field.key, s.*member);
        }
      },
      field.member);
}

// The counterpart of ReadField; byte and int fields are both written as integers.
void WriteField(IniFile& ini, const SettingField& field, const TSaverSetting& s) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, bool>) {
          ini.WriteBool(field.section, field.key, s.*member);
        } else if constexpr (std::is_same_v<T, std::string>) {
          ini.WriteString(field.section, field.key, s.*member);
        } else {
          ini.WriteInteger(field.section, field.key, static_cast<int>(s.*member));
        }
      },
      field.member);
}

// Returns the first table entry with this key, or null, in which case SaveSettings passes over the
// key.
const SettingField* FindField(const char* key) {
  for (const auto& field : SettingFields())
    if (std::strcmp(field.key, key) == 0) return &field;
  return nullptr;
}

// The fields the settings dialog can change, in the order they are written back.
constexpr const char* kSavedFields[] = {
    "BlogInterval", "RandomFeed", "UseFeed", "BlogListCustomized", "BlogListShow", "BlogShow",
    "BlogListBlendValue", "BlogBlendValue", "BlogListWidth", "HookApplete", "ImageSize",
    "ImageSequence", "FlashSequence", "VideoSequence", "WebSequence", "AllowReverseTransition",
    "ClearOldImage", "PlayMusic", "RandomMusic", "LoopMusic", "ImageInterval", "BackgroundColor",
    "EffectSpeed2", "PicturePath", "MusicPath", "ForceHide", "Position", "X", "Y", "FontName",
    "FontSize", "FontColor", "FontBold", "FontItalic", "FontUnderline", "FontStrikeout",
    "MouseMove", "MousePress", "KeyboardPress", "ShowCursor", "OnlyEscKeyExit", "FlashMute",
    "FlashSize", "FlashQuality", "FlashColor", "FlashStopTime", "FlashDownloadTime",
    "WebImageMinSize", "WebImageSilentMode", "VideoMute", "VideoSize", "VideoDownloadTime",
    "VideoShowStatus", "VideoControlBar", "VideoPreview", "FlashPreview", "WebImage", "WebSound",
    "WebVideo", "WebScript", "WebActiveX", "WebOffline", "WebOnline", "WebHideScrollBar",
    "WebInterval", "WebShowStatus", "WebLastPage", "WebLinkExit", "RandomPosition", "ScrName",
    "BuildName", "BuildAuthor", "BuildWebsite", "BuildEmail", "IconFile", "ImageEncrypt",
    "HideOrvaneText", "Build_NotCreateIcons", "Build_DisableSetupPrompt", "NoUserSetting",
    "Build_ReadmeText", "Back_Mode_UseColor", "Back_Image_UseTiled", "Back_Image_Filename",
    "Back_Image_Path", "MediaPlayerMp3", "TransparentMode", "TransparentModeColor", "ShowSplash",
    "SplashImage", "ImageSameMonitor", "FlashSameMonitor", "VideoSameMonitor", "WebSameMonitor",
};

}  // namespace

void LocateSettings(Runtime& rt) {
  rt.MouseMoveAllowance = 20;
  auto& s = rt.SaverSetting;
  // Empties the lists so that a repeated call does not add to old entries.
  for (auto* list : {&rt.CaptionScratchList, &s.PictureList, &s.MusicList, &s.FlashList,
                     &s.VideoList, &s.WebList})
    list->clear();

  rt.ExeFolder = FolderPart(rt.ExePath);
  const std::string& modulePath = rt.ExePath;
  // A "~" may mark a short file name such as LONGNA~1.SCR, so the display name is used; otherwise
  // SaverName, and the settings file name built from it, would come from the short form.
  const std::string named = FileNamePart(modulePath).find('~') != std::string::npos
                                ? platform::GetDisplayName(modulePath)
                                : modulePath;
  rt.SaverName = FileBaseName(named);

  if (!rt.Packaged) {
    // A settings file next to the executable wins over the one in DataFolder. The DataFolder path
    // is used even when no file exists there.
    const std::string beside = rt.ExeFolder + rt.SaverName + ".002";
    rt.SettingsFile = FileExists(beside) ? beside : rt.DataFolder + rt.SaverName + ".002";
  }
  // Needs the ExeFolder and SaverName set above.
  rt.SampleFolder = FindSampleFolder(rt);
  s.TempImageFile = rt.DataFolder + "tempimagefile";

  // The file is loaded once; a later call keeps the values already in memory, including changes
  // not yet saved.
  if (!rt.SettingsIniCreated) {
    rt.SettingsIni.Load(rt.SettingsFile);
    rt.SettingsIniCreated = true;
  }
}

// Expects LocateSettings to have run, because it reads SettingsIni and SampleFolder. Values from
// the file replace what the record holds, and missing keys leave the record's defaults.
void LoadSettings(Runtime& rt) {
  BuildFeedList(rt);
  ResolveMediaEntry(rt, rt.NewsItemTemplateFile);
  ResolveMediaEntry(rt, rt.NewsListTemplateFile);

  auto& s = rt.SaverSetting;
  // Set before the field loop, where ReadField takes the present value as the default for a
  // missing key.
  s.Back_Image_Path = rt.SampleFolder + ToLocalPath("background\\");
  for (const auto& field : SettingFields())
    if (field.section[0] != '\0') ReadField(rt.SettingsIni, field, s);

  // The whole integer decides: 258 is not a caption position even though its low byte is.
  const int position = rt.SettingsIni.ReadInteger("Caption", "Position", 0);
  // Comes after the field loop so that this checked value replaces the narrowed one: 5 stays 5,
  // while 6 and -1 become 0.
  s.Position = position >= 1 && position <= 5 ? static_cast<std::uint8_t>(position) : 0;

  // The default list applies only when the key is absent.
  s.UseEffects = ParseEffectSet(rt.SettingsIni.ReadString("set", "useeffects", kDefaultUseEffects));
  rt.Homepage = rt.SettingsIni.ReadString("Set", "homepage", ORVANE_MAKER_HOMEPAGE);
  rt.Email = rt.SettingsIni.ReadString("Set", "email", ORVANE_MAKER_EMAIL);

  // A licence text that cannot be read leaves the field empty; the start goes on.
  std::string license = "licensetext.txt";
  // ResolveMediaEntry rewrites license into the path that LoadTextFile then opens. Clearing the
  // field also drops text from an earlier load.
  if (!ResolveMediaEntry(rt, license) || !LoadTextFile(license, s.Build_LicenseText))
    s.Build_LicenseText.clear();
}

// Copies the fields named in kSavedFields into SettingsIni first and touches the file afterwards,
// so the values in memory are updated even when the result is false.
bool SaveSettings(Runtime& rt) {
  for (const char* key : kSavedFields)
    if (const SettingField* field = FindField(key)) WriteField(rt.SettingsIni, *field, rt.SaverSetting);
  const std::string& file = rt.SettingsIni.FileName();
  // A read-only settings file is the user's choice: leave it as it is (the write goes through a
  // rename, which the folder's rights alone would allow).
  if (platform::IsReadOnlyFile(file)) return false;
  return rt.SettingsIni.UpdateFile();
}

}  // namespace core
