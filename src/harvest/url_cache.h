#pragma once
#include <map>
#include <string>

namespace harvest {

// The harvester's own cache of downloaded web pictures: one file per address in a folder,
// named by a hash of the address, and an index from address to file that is rewritten
// atomically, so a reader never sees half an index and a crash never leaves a half entry.
class UrlCache {
 public:
  explicit UrlCache(std::string folder);  // the folder ends with '/'; created on first store

  // The cached file of exactly this address (case-sensitive), "" when it has none.
  std::string FileOf(const std::string& url) const;

  // Where a new download of the address goes: the folder, the address's hash, the extension.
  // Never outside the folder, whatever the address holds.
  std::string PathFor(const std::string& url, const std::string& extension) const;

  // Adds address -> file to the index (merged with what other savers wrote meanwhile). False
  // when the index cannot be written or the address cannot be stored on one line.
  bool Record(const std::string& url, const std::string& path);

  const std::string& Folder() const { return folder_; }

 private:
  void Reload();
  std::string IndexPath() const { return folder_ + "index"; }

  std::string folder_;
  std::map<std::string, std::string> files_;  // address -> file name inside the folder
};

// 64-bit FNV-1a of the address as 16 hex digits: short, stable across runs and builds.
std::string AddressHash(const std::string& url);

}  // namespace harvest
