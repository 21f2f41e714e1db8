/*
 * Turns media entries from a list into usable paths or addresses, and parses small values that go
 * with them. ResolveMediaEntry decodes an entry, tells its kind by prefix or form, and rewrites it
 * in place. In a packaged run, files that are not on disk are extracted to the work folder through
 * ExtractOnDemand; otherwise plain names are searched for in the sample and program folders.
 */
#include "core/media_entries.h"

#include "core/file_helpers.h"
#include "core/package.h"
#include "core/text_helpers.h"

namespace core {
namespace {

// The blank at the end belongs to each prefix, so "(URL)x" does not match.
const std::string kUrlPrefix = "(URL) ";
const std::string kFavoritesPrefix = "(Favorites) ";
const std::string kFilePrefix = "(File) ";
const std::string kResourcePrefix = "(Resource) ";
const std::string kExternalPrefix = "(External) ";

// A local file named by an entry that may be written with Windows separators.
bool EntryFileExists(const std::string& entry) { return FileExists(ToLocalPath(entry)); }

bool ResolvePlainUnpackaged(const Runtime& rt, std::string& entry) {
  // The order of the candidates decides when several exist. A relative entry is tried first under
  // "sample" in the program folder, an absolute one as written; after that only its file name
  // counts.
  std::string first = entry;
  if (!IsAbsoluteEntry(entry)) first = rt.ExeFolder + ToLocalPath("sample\\" + entry);
  const std::string name = FileNamePart(entry);
  const std::string candidates[] = {
      first,
      rt.SampleFolder + name,
      rt.SampleFolder + ToLocalPath("sample\\") + name,
      rt.ExeFolder + name,
  };
  for (const auto& candidate : candidates) {
    if (EntryFileExists(candidate)) {
      entry = ToLocalPath(candidate);
      return true;
    }
  }
  // Even on failure the entry changes, to the first place that was tried.
  entry = first;
  return false;
}

}  // namespace

std::string DecodeEntry(const std::string& entry) {
  std::string out;
  out.reserve(entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // Pairs are taken from the left: "a**b" gives "a=b" and "***" gives "=*".
    if (entry[i] == '*' && i + 1 < entry.size() && entry[i + 1] == '*') {
      out += '=';
      ++i;
    } else {
      out += entry[i];
    }
  }
  return out;
}

// Without the prefix, entry comes back whole. With store set, the caller's string is shortened as
// well.
std::string StripPrefix(std::string& entry, const std::string& prefix, bool store) {
  if (!StartsWith(entry, prefix)) return entry;
  std::string rest = entry.substr(prefix.size());
  if (store) entry = rest;
  return rest;
}

bool ExtractOnDemand(Runtime& rt, std::string& path, const std::string& member) {
  if (EntryFileExists(path)) {
    path = ToLocalPath(path);
    return true;
  }
  // Only a bare file name is joined to the work folder, whatever folders the entry named.
  const std::string name = SafeFileName(path);
  if (name.empty()) return false;
  path = rt.WorkFolder + name;
  // A file already extracted is used again. Success is judged by the file being there afterwards,
  // and path keeps its new value even when it is not.
  if (!FileExists(path)) ExtractPackageMember(rt, member, path, "");
  if (!FileExists(path)) return false;
  ClearFileAttributes(path);
  return true;
}

void ExtractResourceEntry(Runtime& rt, const std::string& entry) {
  if (!rt.Packaged) return;
  // The member name keeps its "**" spelling for the package lookup, while the path on disk uses
  // the decoded one.
  std::string member = entry;
  std::string path = DecodeEntry(entry);
  for (const auto& prefix : {kResourcePrefix, kExternalPrefix}) {
    if (StartsWith(path, prefix)) {
      path.erase(0, prefix.size());
      StripPrefix(member, prefix, true);
    }
  }
  // Only the file name is used, so that nothing lands outside the work folder.
  const std::string name = SafeFileName(path);
  if (!name.empty()) ExtractPackageMember(rt, member, rt.WorkFolder + name, "");
}

bool ResolveMediaEntry(Runtime& rt, std::string& entry) {
  // Taken before decoding, because ExtractOnDemand asks the package for the undecoded name.
  const std::string member = FileNamePart(entry);
  entry = DecodeEntry(entry);
  if (entry.empty()) return false;

  // Addresses are accepted by form alone; nothing is checked or loaded here.
  if (entry.find("://") != std::string::npos) {
    StripPrefix(entry, kUrlPrefix, true);
    return true;
  }
  if (EndsWithSeparator(entry)) {
    // The folder is tried as written first, and the prefix is cut only if that fails.
    if (FolderExists(entry)) return true;
    StripPrefix(entry, kFavoritesPrefix, true);
    return FolderExists(entry);
  }
  // Reached only without "://", so what follows the prefix is treated as a local file.
  if (StartsWith(entry, kUrlPrefix)) {
    StripPrefix(entry, kUrlPrefix, true);
    return EntryFileExists(entry);
  }
  if (StartsWith(entry, kFilePrefix)) {
    StripPrefix(entry, kFilePrefix, true);
    return rt.Packaged ? ExtractOnDemand(rt, entry, member) : EntryFileExists(entry);
  }
  if (StartsWith(entry, kResourcePrefix) || StartsWith(entry, kExternalPrefix)) {
    const std::string prefix = StartsWith(entry, kResourcePrefix) ? kResourcePrefix : kExternalPrefix;
    // Only tests for the file: unlike the other branches, this one leaves the prefix on the entry.
    return EntryFileExists(entry.substr(prefix.size()));
  }
  if (rt.Packaged) return ExtractOnDemand(rt, entry, member);
  return ResolvePlainUnpackaged(rt, entry);
}

EffectSet ParseEffectSet(const std::string& text) {
  EffectSet set;
  std::size_t pos = 0;
  // A number counts only when a comma follows it. "3,200,7," sets 3 and 7; 200 is outside the
  // set's 176 places and is skipped, as is text that is no number.
  for (auto comma = text.find(',', pos); comma != std::string::npos;
       pos = comma + 1, comma = text.find(',', pos)) {
    const auto number = ParseDecimal(std::string_view(text).substr(pos, comma - pos));
    if (number && *number >= 0 && *number < static_cast<int>(set.size())) set.set(*number);
  }
  return set;
}

// "[a]b.jpg" gives "ab.jpg"; the folder part is dropped.
std::string PictureKey(const std::string& entry) { return RemoveChars(FileNamePart(entry), "[]"); }

bool IsPictureFile(const std::string& path) {
  const std::string name = FileNamePart(path);
  // Searches the file name alone, so a dot in a folder name is not taken for an extension.
  // "x.y.JPG" is judged by ".jpg".
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string ext = LowerAscii(name.substr(dot));
  return ext == ".jpg" || ext == ".gif" || ext == ".bmp" || ext == ".png";
}

}  // namespace core
