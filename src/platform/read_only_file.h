#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A file opened for reading only, with sharing allowed: others may read and write it meanwhile.
// Reads name their offset, so a read never depends on one before it.
class ReadOnlyFile {
 public:
  ReadOnlyFile();
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // False when the path names no file (a folder, nothing) or it cannot be read.
  bool Open(const std::string& path);
  bool IsOpen() const;
  std::int64_t Size() const;  // as it was at Open

  // Exactly `length` bytes from `offset`; false when the file holds fewer there.
  bool ReadAt(std::int64_t offset, std::int64_t length, std::string& bytes) const;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform
