#pragma once
#include <cstdint>
#include <string>

namespace core {

// The executable file, open read-only for the whole run of a packaged saver so that members
// can be copied out whenever they are needed.
class PackageStream {
 public:
  PackageStream() = default;
  ~PackageStream();
  PackageStream(const PackageStream&) = delete;
  PackageStream& operator=(const PackageStream&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  std::int64_t Size() const { return size_; }

  // Reads exactly `length` bytes from `offset`; false when the file is shorter.
  bool Read(std::int64_t offset, std::int64_t length, std::string& bytes) const;
  // Copies the byte range into a file, in chunks (members can be large).
  bool CopyRangeToFile(std::int64_t offset, std::int64_t length, const std::string& path) const;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace core
