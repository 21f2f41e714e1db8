#pragma once
#include <set>
#include <string>
#include <vector>

// A picture or track found in a folder, with the entry it gets in the settings file.
struct FoundFile {
  std::string path;     // on disk
  std::string entry;    // the settings entry, also the member name; unique among all members
  std::string caption;  // the file's own name without its extension, as a caption
};

struct FolderScan {
  std::vector<FoundFile> files;
  std::vector<std::string> skipped;  // folders that cannot be listed, files that are no files
};

// Known extensions, lower case with the dot.
const std::vector<std::string>& PictureExtensions();
const std::vector<std::string>& AudioExtensions();

// Every file in folder and its sub-folders whose extension (in any letter case) is one of
// `extensions`: in each folder its files in name order, then its sub-folders in name order.
// Hidden names (starting with '.') and linked folders are not entered. `usedEntries` holds
// the entries (lower-cased) already given to other members and receives the new ones.
FolderScan ScanFolder(const std::string& folder, const std::vector<std::string>& extensions,
                      std::set<std::string>& usedEntries);

// The settings entry for a file name: characters that the settings file or the member lookup
// would read differently are replaced ('\\', ':', control characters, a leading ';', outer
// blanks) and every '=' is written "**"; a name already taken gets " (2)", " (3)", ... before
// its extension.
std::string EntryFor(const std::string& fileName, std::set<std::string>& usedEntries);
