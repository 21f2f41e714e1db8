/*
 * Reads a file through a stream but keeps its own position beside it, with the size measured once
 * at opening deciding when reads and seeks are refused.
 */
#include "gfx/file_bytes.h"

#include <filesystem>
#include <system_error>

namespace gfx {

std::unique_ptr<FileBytes> FileBytes::Open(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  // std::make_unique cannot reach the private constructor.
  return std::unique_ptr<FileBytes>(new FileBytes(std::move(file), size));
}

// With 10 bytes left, asking for 64 returns 10 and the next call 0.
std::size_t FileBytes::Read(void* out, std::size_t wanted) {
  if (position_ >= size_ || wanted == 0) return 0;
  file_.read(static_cast<char*>(out), static_cast<std::streamsize>(wanted));
  const auto count = static_cast<std::size_t>(file_.gcount());
  position_ += count;
  // A short read leaves the stream failed; clear it so that a later seek still works.
  if (count < wanted) file_.clear();
  return count;
}

bool FileBytes::Seek(std::uint64_t position) {
  if (position > size_) return false;
  file_.clear();
  // position_ changes only after the stream has moved, so a failed seek leaves it as it was.
  if (!file_.seekg(static_cast<std::streamoff>(position))) return false;
  position_ = position;
  return true;
}

}  // namespace gfx
