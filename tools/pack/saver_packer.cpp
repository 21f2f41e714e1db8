#include "saver_packer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>

#include "core/file_helpers.h"
#include "core/ini_file.h"
#include "core/text_helpers.h"

namespace {

constexpr std::size_t kTrailerWindow = 150000;
const std::string kMarker = "#orvane#";

// A zip archive in memory holding the given files under their file names.
bool ZipFiles(const std::vector<std::pair<std::string, std::string>>& files, std::string& bytes,
              std::string& error) {
  char pattern[] = "/tmp/orvane-pack-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) {
    error = "cannot create a temporary file";
    return false;
  }
  ::close(fd);
  int zipError = 0;
  zip_t* archive = zip_open(pattern, ZIP_TRUNCATE, &zipError);
  bool ok = archive != nullptr;
  for (const auto& [path, name] : files) {
    if (!ok) break;
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    ok = source && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
    if (!ok && source) zip_source_free(source);
  }
  if (archive && (ok ? zip_close(archive) != 0 : (zip_discard(archive), false))) ok = false;
  ok = ok && core::ReadWholeFile(pattern, bytes);
  ::unlink(pattern);
  if (!ok) error = "cannot make a zip archive of " + (files.empty() ? "" : files.front().first);
  return ok;
}

// Member names are what the runtime asks for: the file name with every "=" written as "**".
std::string MemberName(const std::string& file) {
  std::string name;
  for (char c : core::FileNamePart(file)) name += c == '=' ? std::string("**") : std::string(1, c);
  return name;
}

}  // namespace

bool PackSaver(const PackRequest& request, std::string& error) {
  std::string out;
  if (!core::ReadWholeFile(request.runtime, out)) {
    error = "cannot read the runtime " + request.runtime;
    return false;
  }
  core::IniFile settings(request.settings);
  if (!core::FileExists(request.settings)) {
    error = "cannot read the settings file " + request.settings;
    return false;
  }

  for (const auto& member : request.members) {
    std::string data;
    if (member.plain) {
      if (!core::ReadWholeFile(member.file, data)) {
        error = "cannot read " + member.file;
        return false;
      }
    } else if (!ZipFiles({{member.file, core::FileNamePart(member.file)}}, data, error)) {
      return false;
    }
    const std::string name = MemberName(member.file);
    const auto start = static_cast<long long>(out.size());
    const auto end = start + static_cast<long long>(data.size());
    if (end > 0x7FFFFFFF) {
      error = "the package would be larger than 2 GiB";
      return false;
    }
    out += data;
    settings.WriteString("zippos", name + "_1", std::to_string(start));
    settings.WriteString("zippos", name + "_2", std::to_string(end));
    if (member.plain) settings.WriteString("notzip", name, "1");
  }

  const std::string settingsName = core::FileNamePart(request.settings);
  if (settingsName.empty() || settingsName.find("**") != std::string::npos) {
    error = "the settings file name must not be empty or hold \"**\"";
    return false;
  }
  char tableFile[] = "/tmp/orvane-pack-settings-XXXXXX";
  const int fd = ::mkstemp(tableFile);
  if (fd < 0) {
    error = "cannot create a temporary file";
    return false;
  }
  ::close(fd);
  const std::string text = settings.Text();
  const bool written = core::WriteFileAtomically(tableFile, text);
  std::vector<std::pair<std::string, std::string>> trailerFiles = {{tableFile, settingsName}};
  for (const auto& extra : request.extras) trailerFiles.push_back({extra, core::FileNamePart(extra)});
  std::string archive;
  const bool zipped = written && ZipFiles(trailerFiles, archive, error);
  ::unlink(tableFile);
  if (!zipped) return false;

  const std::string trailer = kMarker + settingsName + "**" + archive;
  if (trailer.size() > kTrailerWindow) {
    error = "the trailer (settings file and extras) is " + std::to_string(trailer.size()) +
            " bytes; it must fit in " + std::to_string(kTrailerWindow);
    return false;
  }
  const std::size_t markerAt = out.size();
  out += trailer;
  // The runtime takes the first marker in the last bytes of the file; member data that holds
  // the marker text there would be taken for the trailer.
  const std::size_t windowStart = out.size() > kTrailerWindow ? out.size() - kTrailerWindow : 0;
  if (out.find(kMarker, windowStart) != markerAt) {
    error = "the content holds the package marker near the end of the file; put another member last";
    return false;
  }
  if (!core::WriteFileAtomically(request.output, out)) {
    error = "cannot write " + request.output;
    return false;
  }
  ::chmod(request.output.c_str(), 0755);
  return true;
}
