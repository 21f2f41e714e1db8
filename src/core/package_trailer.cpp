/*
 * Searches the end of a saver file for the marker and splits what follows into a settings name and
 * an archive.
 */
#include "core/package_trailer.h"

#include <algorithm>
#include <string_view>

#include "core/text_helpers.h"

namespace core {

std::string PackageMarker() {
  constexpr unsigned char kScrambled[] = {0x79, 0x35, 0x28, 0x2c, 0x3b, 0x34, 0x3f, 0x79};
  std::string marker;
  // XOR with the same constant restores each byte, so the plain marker exists only in the returned
  // string.
  for (unsigned char c : kScrambled) marker += static_cast<char>(c ^ 0x5A);
  return marker;
}

std::optional<PackageTrailer> FindPackageTrailer(const PackageStream& stream) {
  constexpr std::string_view kSeparator = "**";
  // A file of 200000 bytes is searched from offset 50000; one shorter than the window is searched
  // from 0.
  const std::int64_t start = std::max<std::int64_t>(0, stream.Size() - kTrailerWindow);
  std::string tail;
  if (!stream.Read(start, stream.Size() - start, tail)) return std::nullopt;
  const std::string marker = PackageMarker();
  const auto at = tail.find(marker);
  if (at == std::string::npos) return std::nullopt;

  // This view points into tail, so the name and archive are copied into the trailer's own strings
  // before tail goes away.
  const std::string_view rest = std::string_view(tail).substr(at + marker.size());
  const auto separator = rest.find(kSeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  PackageTrailer trailer;
  trailer.settingsName = SafeFileName(rest.substr(0, separator));
  if (trailer.settingsName.empty()) return std::nullopt;
  trailer.markerOffset = start + static_cast<std::int64_t>(at);
  trailer.archive = std::string(rest.substr(separator + kSeparator.size()));
  return trailer;
}

}  // namespace core
