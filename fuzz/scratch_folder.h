#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A private folder for targets that work on files: made once per process, emptied before each
// input, removed when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/orvane-fuzz-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) root_ = made;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

  // Every file under the folder, relative to it, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_directory(ec)) files.push_back(std::filesystem::relative(it->path(), root_).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  std::string root_;
};
