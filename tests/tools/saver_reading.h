#pragma once
// Reading a finished saver from a test: its trailer, settings and member bytes, and the state
// that orvane-inspect reports for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/test_support.h"
#include "../support/run_program.h"
#include "core/ini_file.h"
#include "core/package.h"
#include "core/package_stream.h"
#include "core/package_trailer.h"

namespace saver_reading {

const std::string kBin = ORVANE_BIN_DIR;

struct SaverContent {
  bool found = false;
  core::IniFile settings;
  std::vector<std::string> trailerFiles;  // the files of the trailer archive, sorted
  std::string fileBytes;                  // the whole saver file
};

// The saver as the runtime reads it: trailer found, archive unpacked, settings parsed.
inline SaverContent ReadSaver(const testing_support::TempTree& tree, const std::string& saver) {
  SaverContent content;
  core::PackageStream stream;
  const auto trailer = stream.Open(saver) ? core::FindPackageTrailer(stream) : std::nullopt;
  if (!trailer) return content;
  const std::string folder = "read-" + std::filesystem::path(saver).filename().string();
  const std::string archive = tree.Write(folder + "/trailer.zip", trailer->archive);
  const std::string unpacked = tree.Path(folder + "/unpacked");
  std::filesystem::create_directories(unpacked);
  if (!core::UnzipArchive(archive, unpacked)) return content;
  for (const auto& entry : std::filesystem::directory_iterator(unpacked))
    content.trailerFiles.push_back(entry.path().filename().string());
  std::sort(content.trailerFiles.begin(), content.trailerFiles.end());
  content.settings.Parse(testing_support::ReadFile(unpacked + "/" + trailer->settingsName));
  content.fileBytes = testing_support::ReadFile(saver);
  content.found = true;
  return content;
}

// The bytes of member `name` as the member table places them; "" when it has no place.
inline std::string MemberBytes(const SaverContent& saver, const std::string& name) {
  const int start = saver.settings.ReadInteger("zippos", name + "_1", 0);
  const int end = saver.settings.ReadInteger("zippos", name + "_2", 0);
  if (start <= 0 || end <= start || static_cast<std::size_t>(end) > saver.fileBytes.size()) return {};
  return saver.fileBytes.substr(start, end - start);
}

inline nlohmann::json Inspect(const testing_support::TempTree& tree, const std::string& saver,
                              const std::string& binFolder = kBin) {
  const auto result = testing_support::RunProgram({binFolder + "orvane-inspect", saver, "/s"},
                                                  tree.ProcessEnvironment({"DISPLAY="}));
  EXPECT_EQ(result.exitCode, 0);
  return nlohmann::json::parse(result.out, nullptr, false);
}

// The files directly in a folder, by name.
inline std::vector<std::string> FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace saver_reading
