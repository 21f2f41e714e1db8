/*
 * Holds the harvest's decisions as functions that keep no state of their own; the lookup of cached
 * files, the random source and the timer state come from the caller. Picture list entries are
 * split into cached files and pages to visit, the pages are put in order, and each address is
 * checked before navigation or download. Downloaded data is judged by its leading bytes, not by
 * its address.
 */
#include "harvest/harvest_rules.h"

#include <algorithm>
#include <unordered_set>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/text_helpers.h"

namespace harvest {
namespace {

std::string SchemeOf(const std::string& address) {
  const auto colon = address.find("://");
  if (colon == std::string::npos) return {};
  return core::LowerAscii(address.substr(0, colon));
}

}  // namespace

bool IsWebEntry(const std::string& entry) { return entry.find("//") != std::string::npos; }

std::string WebAddressOf(const std::string& entry) {
  std::string address = core::DecodeEntry(entry);
  core::StripPrefix(address, "(URL) ", true);
  return address;
}

std::vector<std::string> TakeWebEntries(std::vector<std::string>& list,
                                        const std::function<std::string(const std::string&)>& cachedFile) {
  std::vector<std::string> pages;
  for (auto& entry : list) {
    if (!IsWebEntry(entry)) continue;
    const std::string address = WebAddressOf(entry);
    if (core::IsPictureFile(address)) {
      const std::string file = cachedFile(address);
      if (!file.empty() && core::FileExists(file)) {
        entry = file;
        continue;
      }
    }
    // The entry is returned as it was written, not decoded. Its place in the list is blanked, not
    // erased, because the loop is still walking the list.
    pages.push_back(entry);
    entry.clear();
  }
  return pages;
}

void RemoveBlankEntries(std::vector<std::string>& list) {
  list.erase(std::remove(list.begin(), list.end(), std::string()), list.end());
}

std::vector<std::string> PageOrder(std::vector<std::string> pages, int imageSequence,
                                   const std::function<int(int)>& random) {
  if (imageSequence == 0) return pages;
  std::vector<std::string> ordered;
  while (!pages.empty()) {
    // The clamp keeps the index valid whatever random returns. Each drawn page is removed, so none
    // comes twice: from A, B, C the draws 1, 1, 0 give B, C, A.
    const int at = std::clamp(random(static_cast<int>(pages.size())), 0, static_cast<int>(pages.size()) - 1);
    ordered.push_back(pages[static_cast<std::size_t>(at)]);
    pages.erase(pages.begin() + at);
  }
  return ordered;
}

bool LargeEnough(std::uintmax_t fileBytes, int webImageMinSize) {
  const long long limit = static_cast<long long>(webImageMinSize) * 1024;
  // A minimum of 10 means 10240 bytes: a file of that size is refused, one of 10241 taken. A
  // minimum of 0 still refuses empty files, and a negative one accepts every size; it is tested
  // first because the cast would turn it into a huge limit.
  return limit < 0 || fileBytes > static_cast<std::uintmax_t>(limit);
}

std::vector<std::string> UniqueImageAddresses(const std::vector<std::string>& raw) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& address : raw) {
    if (address.empty() || address.find("res://") != std::string::npos) continue;
    if (seen.insert(address).second) out.push_back(address);
  }
  return out;
}

std::optional<std::string> NavigationAddress(const std::string& address) {
  const std::string scheme = SchemeOf(address);
  if (scheme == "http" || scheme == "https" || scheme == "file") return address;
  if (!scheme.empty()) return std::nullopt;
  const std::string local = core::ToLocalPath(address);
  // Only an absolute path that exists gets through, so a relative path is not resolved against the
  // working directory.
  if (!local.empty() && local.front() == '/' && (core::FolderExists(local) || core::FileExists(local)))
    return local;
  return std::nullopt;
}

bool MayDownload(const std::string& imageUrl, const std::string& pageUrl) {
  const std::string scheme = SchemeOf(imageUrl);
  if (scheme == "http" || scheme == "https") return true;
  return scheme == "file" && SchemeOf(pageUrl) == "file";
}

std::string PictureExtensionOf(std::string_view head) {
  // substr stops at the end of head, so data shorter than the magic just compares unequal.
  auto starts = [&](std::string_view magic) { return head.substr(0, magic.size()) == magic; };
  if (starts("\xFF\xD8\xFF")) return ".jpg";
  if (starts("\x89PNG\r\n\x1A\n")) return ".png";
  if (starts("GIF87a") || starts("GIF89a")) return ".gif";
  // Two letters alone would match ordinary text, so the 14 bytes of a BMP file header must be
  // there too.
  if (starts("BM") && head.size() >= 14) return ".bmp";
  // RIFF is a container for other formats as well; bytes 4 to 7 hold a size, and the name at byte
  // 8 decides.
  if (starts("RIFF") && head.size() >= 12 && head.substr(8, 4) == "WEBP") return ".webp";
  return {};
}

bool Timer1Step(PageTimerState& state, bool queueEmpty) {
  if (queueEmpty) return false;
  // The tick that brings the count to 201 resets both fields, so the test below sees an idle
  // browser and starts the next page in the same call. Ticks with an empty queue are not counted.
  if (++state.timerTag > 200) {
    state.timerTag = 0;
    state.browserTag = 0;
  }
  if (state.browserTag != 0 && state.browserTag != 2) return false;
  state.browserTag = 1;
  return true;
}

}  // namespace harvest
