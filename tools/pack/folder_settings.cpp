/*
 * Builds the settings in layers: WriteDefaults fills in the record's defaults, FolderSettings then
 * writes the user's choices to the same keys, and the pictures, tracks and captions follow. That
 * order matters, since defaults written later would undo a choice. EffectListText runs beforehand
 * on the typed list, so the effects choice arrives in its stored form and goes in unchanged.
 */
#include "folder_settings.h"

#include <sstream>
#include <type_traits>

#include "core/settings_fields.h"
#include "core/settings_loader.h"
#include "core/text_helpers.h"
#include "transitions/catalog.h"

namespace {

constexpr int kCaptionAtBottom = 3;

// A value must stay on its line and keep its outer characters.
std::string OneLine(const std::string& text) {
  std::string line;
  // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
  // count as below 0x20 and turn into blanks.
  for (const char c : text) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return core::Trim(line);
}

void WriteDefaults(core::IniFile& ini) {
  const core::TSaverSetting defaults;
  for (const auto& field : core::SettingFields()) {
    // A field without a section name has no place in the file.
    if (*field.section == '\0') continue;
    std::visit(
        [&](auto member) {
          const auto& value = defaults.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) ini.WriteString(field.section, field.key, value);
          else if constexpr (std::is_same_v<T, bool>) ini.WriteBool(field.section, field.key, value);
          else ini.WriteInteger(field.section, field.key, static_cast<int>(value));
        },
        field.member);
    // "useeffects" is written from its own constant, right behind EffectSpeed2.
    if (std::string_view(field.key) == "EffectSpeed2")
      ini.WriteString("Set", "useeffects", core::kDefaultUseEffects);
  }
}

}  // namespace

std::optional<std::string> EffectListText(const std::string& list) {
  std::string spaced = list;
  for (char& c : spaced)
    if (c == ',') c = ' ';
  std::istringstream items(spaced);
  std::string item, text;
  // Reading by blanks skips empty items, so "1,,5" gives "1,5,".
  while (items >> item) {
    const auto number = core::ParseDecimal(item);
    // One bad item rejects the whole list; nothing is dropped silently.
    if (!number || *number < 0 || *number > transitions::EffectCount()) return std::nullopt;
    text += std::to_string(*number) + ",";
  }
  if (text.empty()) return std::nullopt;
  return text;
}

core::IniFile FolderSettings(const FolderSettingsChoice& choice,
                             const std::vector<FoundFile>& pictures,
                             const std::vector<FoundFile>& tracks) {
  core::IniFile ini;
  WriteDefaults(ini);
  if (!choice.name.empty()) ini.WriteString("Set", "ScrName", OneLine(choice.name));
  if (choice.interval) ini.WriteInteger("Set", "ImageInterval", *choice.interval);
  if (choice.effects) ini.WriteString("Set", "useeffects", *choice.effects);
  if (choice.captionFromFileName) ini.WriteInteger("Caption", "Position", kCaptionAtBottom);

  for (const auto& picture : pictures) ini.WriteString("Pictures", picture.entry, "1");
  for (const auto& track : tracks) ini.WriteString("Music", track.entry, "1");
  // The show looks a caption up by the picture's file name; a name with "=" cannot be a key,
  // and for it the show falls back to the file's own name anyway.
  if (choice.captionFromFileName)
    for (const auto& picture : pictures)
      if (picture.entry.find("**") == std::string::npos)
        ini.WriteString("captions", picture.entry, OneLine(picture.caption));
  return ini;
}
