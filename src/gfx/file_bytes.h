#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "gfx/picture_bytes.h"

namespace gfx {

// The bytes of a picture file, read as the decoder asks for them.
class FileBytes final : public PictureBytes {
 public:
  // Null when the file cannot be opened for reading (or is a folder).
  static std::unique_ptr<FileBytes> Open(const std::string& path);

  std::size_t Read(void* out, std::size_t wanted) override;
  bool Seek(std::uint64_t position) override;
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Size() const override { return size_; }

 private:
  FileBytes(std::ifstream file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

  std::ifstream file_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
};

}  // namespace gfx
