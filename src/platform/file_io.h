#pragma once
#include <sys/types.h>

#include <cstddef>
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

// Writes a file so that readers see either the old or the new one, never a part: the bytes go to
// an unnamed file in its folder, which Commit flushes to disk, names and renames over the target
// (a leftover of a writer killed in between is removed by the next writer of that file). An existing
// file keeps its mode; a new one gets newFileMode. Without Commit the temp file is removed.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::string path, mode_t newFileMode);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Write(const char* data, std::size_t size);
  bool Commit();  // false (and the target untouched) on any failure

 private:
  std::string path_;
  std::string temp_;
  mode_t mode_;
  int fd_ = -1;
  bool failed_ = false;
};

// Replaces path with content so that readers see either the old or the new file, never a part:
// a temp file beside it, flushed to disk, then renamed over it. An existing file keeps its mode;
// a new one gets newFileMode. False (and path untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t newFileMode);

}  // namespace platform
