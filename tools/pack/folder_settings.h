#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "folder_scan.h"

// What the user chose for a saver made from a folder; everything else keeps its default.
struct FolderSettingsChoice {
  std::string name;                     // the title of the settings dialog
  bool captionFromFileName = false;     // each picture captioned with its file name
  std::optional<int> interval;          // seconds per picture
  std::optional<std::string> effects;   // "useeffects" in its stored form ("n," repeated)
};

// The settings file of a saver made from a folder: every key of the settings record with its
// default value (so the file shows what can be changed), the user's choices, the pictures and
// tracks in the order given, and, when asked, a caption for each picture.
core::IniFile FolderSettings(const FolderSettingsChoice& choice,
                             const std::vector<FoundFile>& pictures,
                             const std::vector<FoundFile>& tracks);

// "1,5,172" or "1 5 172" as stored effect-set text "1,5,172,"; nothing when an item is not an
// effect number 0..172 or the list is empty.
std::optional<std::string> EffectListText(const std::string& list);
