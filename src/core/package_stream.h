#pragma once
#include <cstdint>
#include <string>

#include "platform/read_only_file.h"

namespace core {

// The executable file, open read-only for the whole run of a packaged saver so that members
// can be copied out whenever they are needed.
class PackageStream {
 public:
  PackageStream() = default;
  PackageStream(const PackageStream&) = delete;
  PackageStream& operator=(const PackageStream&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return file_.IsOpen(); }
  std::int64_t Size() const { return file_.Size(); }

  // Reads exactly `length` bytes from `offset`; false when the file is shorter.
  bool Read(std::int64_t offset, std::int64_t length, std::string& bytes) const;
  // Copies the byte range into a file, in chunks (members can be large).
  bool CopyRangeToFile(std::int64_t offset, std::int64_t length, const std::string& path) const;

 private:
  platform::ReadOnlyFile file_;
};

}  // namespace core
