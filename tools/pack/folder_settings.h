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

// "1,5,23" or "1 5 23" as stored effect-set text "1,5,23,"; nothing when an item is not 0 (the
// instant change) or the number of an effect of the table, or the list is empty.
std::optional<std::string> EffectListText(const std::string& list);
