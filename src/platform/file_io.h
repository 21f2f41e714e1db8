#pragma once
#include <sys/types.h>

#include <string>

namespace platform {

// A whole-file read that tells a missing file from one that exists but cannot be read: the
// stores must never replace a file they could not read.
struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string text;
};
FileRead ReadWholeFile(const std::string& path);

// Replaces path with content so that readers see either the old or the new file, never a part:
// a temp file beside it, flushed to disk, then renamed over it. An existing file keeps its mode;
// a new one gets newFileMode. False (and path untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t newFileMode);

}  // namespace platform
