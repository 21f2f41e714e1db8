/*
 * Maps web addresses to picture files in one folder through a text index. The index is loaded at
 * construction and again inside Record, so lookups in between answer from memory. A download asks
 * PathFor for a name, writes its file there and then calls Record to make the address findable.
 */
#include "harvest/url_cache.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/file_io.h"

namespace harvest {
namespace {

bool FitsOnOneLine(const std::string& s) { return s.find_first_of("\r\n\t") == std::string::npos; }

}  // namespace

std::string AddressHash(const std::string& url) {
  std::uint64_t h = 1469598103934665603ULL;
  // Unsigned, so bytes above 127 give the same hash whether or not char is signed on the platform.
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  // Sixteen digits and the terminating zero; the format pads with zeros, so every hash has the
  // same length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

UrlCache::UrlCache(std::string folder) : folder_(std::move(folder)) { Reload(); }

// Index lines: "file name <TAB> address". File names are ours (hash + extension); addresses
// with a tab or line break are never stored.
void UrlCache::Reload() {
  files_.clear();
  const auto read = platform::ReadWholeFile(IndexPath());
  // An index that cannot be read, as before the first store, leaves the map empty.
  if (read.status != platform::FileRead::Status::Read) return;
  std::size_t pos = 0;
  while (pos < read.text.size()) {
    std::size_t end = read.text.find('\n', pos);
    if (end == std::string::npos) end = read.text.size();
    const std::string line = read.text.substr(pos, end - pos);
    pos = end + 1;
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    const std::string name = line.substr(0, tab);
    // A name must stay inside the folder, so index lines with a path in them are skipped.
    if (name.find('/') != std::string::npos || name == "." || name == "..") continue;
    files_[line.substr(tab + 1)] = name;
  }
}

std::string UrlCache::FileOf(const std::string& url) const {
  const auto it = files_.find(url);
  return it == files_.end() ? std::string() : folder_ + it->second;
}

std::string UrlCache::PathFor(const std::string& url, const std::string& extension) const {
  std::string ext;
  for (char c : extension)
    if (c == '.' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ext += c;
  const std::string base = AddressHash(url);
  // Another address with the same hash keeps its file: the new one gets a suffix.
  for (int n = 0;; ++n) {
    const std::string name = n == 0 ? base + ext : base + "-" + std::to_string(n) + ext;
    bool takenByOther = false;
    for (const auto& [address, file] : files_)
      if (file == name && address != url) takenByOther = true;
    if (!takenByOther) return folder_ + name;
  }
}

bool UrlCache::Record(const std::string& url, const std::string& path) {
  if (url.empty() || !FitsOnOneLine(url) || path.rfind(folder_, 0) != 0) return false;
  const std::string name = path.substr(folder_.size());
  if (name.empty() || name.find('/') != std::string::npos || !FitsOnOneLine(name)) return false;
  // Reload replaces the whole map, so it must run before the new entry is added, or the entry
  // would be lost.
  Reload();
  files_[url] = name;
  std::string text;
  for (const auto& [address, file] : files_) text += file + "\t" + address + "\n";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return platform::WriteFileAtomically(IndexPath(), text, platform::FileReaders::OwnerOnly);
}

}  // namespace harvest
