#pragma once
#include <cstddef>
#include <memory>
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

// Who may read a file that a writer creates; a file that exists keeps the rights it has.
enum class FileReaders { OwnerOnly, Everyone };

// Writes a file so that readers see either the old or the new one, never a part: the bytes go to
// a temporary file in its folder, which Commit flushes to disk and puts in place of the target
// in one step (a leftover of a writer killed in between is removed by the next writer of that
// file). Without Commit the temporary file is removed.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::string path, FileReaders newFileReaders);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Write(const char* data, std::size_t size);
  bool Commit();  // false (and the target untouched) on any failure

 private:
  struct Pending;
  std::unique_ptr<Pending> pending_;
};

// Replaces path with content as AtomicFileWriter does. False (and path untouched) on any
// failure.
bool WriteFileAtomically(const std::string& path, const std::string& content,
                         FileReaders newFileReaders);

}  // namespace platform
