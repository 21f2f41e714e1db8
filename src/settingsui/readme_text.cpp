/*
 * Finds the read-me as a plain file or as a package entry, then loads it; a failure at any step
 * gives empty text.
 */
#include "settingsui/readme_text.h"

#include "core/file_helpers.h"
#include "core/media_entries.h"

namespace settingsui {

std::string LoadReadme(core::Runtime& rt) {
  std::string path;
  if (!rt.Packaged) {
    path = rt.SampleFolder + "readme.txt";
    if (!core::FileExists(path)) return {};
  } else {
    path = "readme.txt";
    if (!core::ResolveMediaEntry(rt, path)) return {};
  }
  std::string text;
  if (!core::LoadTextFile(path, text)) return {};
  return text;
}

}  // namespace settingsui
