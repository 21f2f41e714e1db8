#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The saver file while it is written: a new file beside the output that grows, can be cut back
// to an earlier length, can be read meanwhile by its path, and takes the output's place in one
// step at Commit (runnable, replacing the old output). Dropped before that, it is removed and
// the output stays as it was.
class PartFile {
 public:
  explicit PartFile(const std::string& output);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool IsOpen() const;
  const std::string& Path() const { return path_; }  // "" when it could not be made

  bool Append(const char* data, std::size_t size);
  bool CutBackTo(std::int64_t length);
  bool Commit(const std::string& output);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::string path_;
};

// An empty file of ours in the temporary folder; "" when none can be made. The caller removes
// it (platform::RemoveFile).
std::string NewTemporaryFile();
