/*
 * Packs named files into a new saver: the runtime first, then the members, then the trailer
 * archive with the settings and the extra files. The settings are changed in memory only, so the
 * user's own file stays as it is.
 */
#include "saver_packer.h"

#include "core/file_helpers.h"
#include "core/ini_file.h"
#include "core/text_helpers.h"
#include "saver_writer.h"

namespace {

// Member names are what the runtime asks for: the file name with every "=" written as "**".
std::string MemberName(const std::string& file) {
  std::string name;
  // "a=b.jpg" in any folder becomes "a**b.jpg".
  for (char c : core::FileNamePart(file)) name += c == '=' ? std::string("**") : std::string(1, c);
  return name;
}

}  // namespace

bool PackSaver(const PackRequest& request, std::string& error) {
  // Checked before the writer exists, so a wrong path is reported before the runtime is copied.
  if (!core::FileExists(request.settings)) {
    error = "cannot read the settings file " + request.settings;
    return false;
  }
  core::IniFile settings(request.settings);
  SaverWriter writer(request.output);
  if (!writer.CopyRuntime(request.runtime, error)) return false;
  for (const auto& member : request.members) {
    switch (writer.AddFileMember(MemberName(member.file), member.file, member.plain)) {
      case SaverWriter::Added::Yes: break;
      case SaverWriter::Added::Unreadable: error = "cannot read " + member.file; return false;
      case SaverWriter::Added::WriteFailed: error = "cannot write " + request.output; return false;
    }
  }
  // Has to follow the last member, when the places are known, and precede settings.Text() below,
  // which carries the table into the archive.
  writer.WriteMemberTable(settings);
  std::vector<std::pair<std::string, std::string>> trailerFiles;
  // Extras are stored under their bare file names, without their folders.
  for (const auto& extra : request.extras) trailerFiles.push_back({extra, core::FileNamePart(extra)});
  std::string archive;
  return TrailerArchive(settings.Text(), core::FileNamePart(request.settings), trailerFiles,
                        archive, error) &&
         writer.AppendTrailer(core::FileNamePart(request.settings), archive, error) &&
         writer.Commit(error);
}
