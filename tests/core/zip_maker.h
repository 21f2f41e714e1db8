#pragma once
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace testing_support {

// A zip archive in memory with the given (stored name, content) entries.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::random_device random;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("orvane-zip-" + std::to_string(random()) + "-" + std::to_string(random()));
  const std::string pattern = file.string();
  int error = 0;
  zip_t* archive = zip_open(pattern.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  for (const auto& [name, content] : entries) {
    // An empty entry gets no buffer: the archive would not take one of length 0 over.
    void* copy = content.empty() ? nullptr : ::malloc(content.size());
    std::copy(content.begin(), content.end(), static_cast<char*>(copy));
    zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  std::string bytes = ReadFile(pattern);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return bytes;
}

// A saver file: runtime bytes, members, marker, settings name, "**", trailer archive.
inline std::string SaverBytes(const std::string& runtime, const std::string& members,
                              const std::string& settingsName, const std::string& trailerZip) {
  return runtime + members + "#orvane#" + settingsName + "**" + trailerZip;
}

}  // namespace testing_support
