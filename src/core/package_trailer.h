#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/package_stream.h"

namespace core {

// The package marker that opens the trailer. The program holds it only scrambled, so that the
// runtime's own bytes never contain it.
std::string PackageMarker();

// How far from the end of a saver file the trailer may begin.
constexpr std::int64_t kTrailerWindow = 150000;

// The trailer at the end of a saver file: marker, settings-file name, "**", zip archive.
struct PackageTrailer {
  std::int64_t markerOffset = 0;  // where the marker begins in the file
  std::string settingsName;       // as stored, made safe to use as a file name
  std::string archive;            // the trailer archive's bytes
};

// The trailer as the runtime finds it: the first marker within the last kTrailerWindow bytes,
// the name up to the first "**" after it, the archive to the end. Nothing when the file has
// no marker there or the name is missing or unusable.
std::optional<PackageTrailer> FindPackageTrailer(const PackageStream& stream);

}  // namespace core
