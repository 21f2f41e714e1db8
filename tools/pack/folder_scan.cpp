/*
 * Walks a folder tree and lists the files with wanted extensions, giving each a unique entry name.
 * ScanFolder starts a recursive walk that adds to one result, a folder's own files before those of
 * its sub-folders. The set of used names belongs to the caller and carries over from one scan to
 * the next.
 */
#include "folder_scan.h"

#include <algorithm>
#include <filesystem>

#include "core/text_helpers.h"
#include "path_text.h"

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  // The dot is part of the result: "Sea.JPG" gives ".jpg". A name without a dot gives an empty
  // string, which is in neither extension list.
  return dot == std::string::npos || dot == 0 ? std::string() : core::LowerAscii(name.substr(dot));
}

// Name order as people read a folder listing: letter case aside, then byte by byte.
bool NameOrder(const fs::path& a, const fs::path& b) {
  const std::string an = TextOf(a.filename()), bn = TextOf(b.filename());
  const std::string al = core::LowerAscii(an), bl = core::LowerAscii(bn);
  // Names that differ only in letter case are ordered by their bytes, so the result does not
  // depend on the listing order.
  return al != bl ? al < bl : an < bn;
}

void Scan(const fs::path& folder, const std::vector<std::string>& extensions,
          std::set<std::string>& used, FolderScan& scan) {
  std::vector<fs::path> files, folders;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    scan.skipped.push_back(TextOf(folder));
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = TextOf(it->path().filename());
    if (name.starts_with('.')) continue;
    std::error_code typeError;
    // Linked folders are not entered, which keeps a link to a parent from causing endless
    // recursion.
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      folders.push_back(it->path());
    } else if (std::ranges::find(extensions, LowerExtension(name)) != extensions.end()) {
      // A picture by its name that is no readable file (a broken link, a device) is named.
      if (it->is_regular_file(typeError)) files.push_back(it->path());
      else if (!it->is_directory(typeError)) scan.skipped.push_back(TextOf(it->path()));
    }
  }
  // When a listing breaks off, the folder is named as skipped, but the files found up to then are
  // still used.
  if (ec) scan.skipped.push_back(TextOf(folder));
  std::ranges::sort(files, NameOrder);
  std::ranges::sort(folders, NameOrder);
  for (const auto& file : files) {
    const std::string name = TextOf(file.filename());
    // Only names with a listed extension get here, so a dot is always found. "Sea.v2.JPG" is split
    // into "Sea.v2" and ".JPG".
    const std::string ext = name.substr(name.rfind('.'));
    scan.files.push_back({TextOf(file), EntryFor(name, used), name.substr(0, name.size() - ext.size())});
  }
  for (const auto& sub : folders) Scan(sub, extensions, used, scan);
}

}  // namespace

const std::vector<std::string>& PictureExtensions() {
  // Entries must be in lower case with their dot, because they are compared with the lowered
  // extension.
  static const std::vector<std::string> extensions = {
      ".jpg", ".jpeg", ".jpe", ".jfif", ".png", ".gif", ".bmp", ".dib", ".webp",
      ".tif", ".tiff", ".tga", ".ico", ".pbm", ".pgm", ".ppm", ".xpm", ".xbm",
      ".heic", ".heif", ".avif", ".jxl"};
  return extensions;
}

const std::vector<std::string>& AudioExtensions() {
  static const std::vector<std::string> extensions = {
      ".mp3", ".wav", ".ogg", ".oga", ".opus", ".flac", ".m4a", ".aac", ".wma", ".mid", ".midi"};
  return extensions;
}

std::string EntryFor(const std::string& fileName, std::set<std::string>& usedEntries) {
  std::string plain;
  for (const char c : fileName) {
    const bool special = c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    plain += special ? '_' : c;
  }
  plain = core::Trim(plain);
  // This follows the trimming, so a semicolon behind leading blanks is caught as well.
  if (plain.starts_with(';')) plain[0] = '_';

  std::string encoded;
  // "a=b.jpg" becomes "a**b.jpg".
  for (const char c : plain) encoded += c == '=' ? std::string("**") : std::string(1, c);

  const auto dot = encoded.rfind('.');
  const std::string stem = dot == std::string::npos ? encoded : encoded.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : encoded.substr(dot);
  std::string entry = encoded;
  // Letter case is ignored: after "Sea.jpg", a "sea.jpg" from another folder becomes "sea
  // (2).jpg", and the next one gets 3. The number goes before the extension, which stays at the
  // end.
  for (int n = 2; usedEntries.contains(core::LowerAscii(entry)); ++n)
    entry = stem + " (" + std::to_string(n) + ")" + ext;
  usedEntries.insert(core::LowerAscii(entry));
  return entry;
}

FolderScan ScanFolder(const std::string& folder, const std::vector<std::string>& extensions,
                      std::set<std::string>& usedEntries) {
  FolderScan scan;
  Scan(PathOf(folder), extensions, usedEntries, scan);
  return scan;
}
