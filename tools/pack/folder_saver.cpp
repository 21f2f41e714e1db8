/*
 * Packs a folder of pictures, and optionally one of music, into a single saver file. Both folders
 * are scanned before the writer is created; then the runtime, the members, and the trailer with
 * the settings go through that one writer, and the commit comes last. The settings are built from
 * the files that were actually packed, not from those found. Every early return leaves ok false
 * and a message in error.
 */
#include "folder_saver.h"

#include <set>

#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "saver_writer.h"

namespace {

// The settings file is unpacked under this name, so it must be a plain file name.
std::string SettingsNameFor(const std::string& output) {
  std::string base;
  for (const char c : core::FileBaseName(core::FileNamePart(output))) {
    // "**" ends the name in the trailer; a lone '*' is kept.
    const bool second = c == '*' && !base.empty() && base.back() == '*';
    // The pair becomes one underscore, and a third star starts afresh: "a***b" gives "a_*b".
    if (second) base.back() = '_';
    else base += static_cast<unsigned char>(c) < 0x20 ? '_' : c;
  }
  // Trimming comes first so that a name of blanks counts as empty and also falls back to
  // "settings.ini".
  base = core::Trim(base);
  return (base.empty() || base == "." || base == ".." ? std::string("settings") : base) + ".ini";
}

// Packs the files as plain members; the ones that cannot be read are named in `skipped`.
bool PackFiles(SaverWriter& writer, const std::vector<FoundFile>& files,
               std::vector<FoundFile>& packed, std::vector<std::string>& skipped) {
  for (const auto& file : files) {
    // An unreadable file is only noted and packing goes on, while a failed write ends it at once.
    switch (writer.AddFileMember(file.entry, file.path, true)) {
      case SaverWriter::Added::Yes: packed.push_back(file); break;
      case SaverWriter::Added::Unreadable: skipped.push_back(file.path); break;
      case SaverWriter::Added::WriteFailed: return false;
    }
  }
  return true;
}

}  // namespace

FolderSaverResult MakeFolderSaver(const FolderSaverRequest& request) {
  FolderSaverResult result;
  if (!core::FolderExists(request.pictures)) {
    result.error = "the picture folder " + request.pictures + " does not exist";
    return result;
  }
  if (!request.music.empty() && !core::FolderExists(request.music)) {
    result.error = "the music folder " + request.music + " does not exist";
    return result;
  }
  // One set serves both scans, which keeps entry names unique across pictures and tracks.
  std::set<std::string> usedEntries;
  FolderScan pictures = ScanFolder(request.pictures, PictureExtensions(), usedEntries);
  FolderScan tracks;
  if (!request.music.empty()) tracks = ScanFolder(request.music, AudioExtensions(), usedEntries);
  result.skipped = pictures.skipped;
  result.skipped.insert(result.skipped.end(), tracks.skipped.begin(), tracks.skipped.end());
  if (pictures.files.empty()) {
    result.error = "no pictures found in " + request.pictures +
                   " (looked for .jpg, .jpeg, .png, .gif, .bmp, .webp, .tif and more, in any "
                   "letter case, sub-folders included)";
    return result;
  }

  SaverWriter writer(request.output);
  if (!writer.CopyRuntime(request.runtime, result.error)) return result;
  std::vector<FoundFile> packedPictures, packedTracks;
  if (!PackFiles(writer, pictures.files, packedPictures, result.skipped) ||
      !PackFiles(writer, tracks.files, packedTracks, result.skipped)) {
    result.error = "cannot write " + request.output;
    return result;
  }
  // Pictures may have been found and all turned out unreadable; packed music alone does not make a
  // saver.
  if (packedPictures.empty()) {
    result.error = "none of the pictures in " + request.pictures + " could be read";
    return result;
  }

  core::IniFile settings = FolderSettings(request.choice, packedPictures, packedTracks);
  // This call gets the settings before their text is taken for the archive, so the order of the
  // two matters.
  writer.WriteMemberTable(settings);
  result.settingsName = SettingsNameFor(request.output);
  std::string archive;
  // The steps run from left to right and stop at the first failure, so nothing is committed after
  // a failed archive or trailer.
  if (!TrailerArchive(settings.Text(), result.settingsName, {}, archive, result.error) ||
      !writer.AppendTrailer(result.settingsName, archive, result.error) ||
      !writer.Commit(result.error))
    return result;
  result.ok = true;
  result.pictures = static_cast<int>(packedPictures.size());
  result.tracks = static_cast<int>(packedTracks.size());
  return result;
}
