/*
 * Finds the package appended to the executable and copies its contents into folders on disk.
 * DetectPackage runs first: it unpacks the small trailer archive, points SettingsFile into
 * WorkFolder and leaves the executable open in rt.Package. ExtractPackageMember later uses that
 * stream together with offsets from SettingsIni, so the settings must be loaded before it is
 * called. Both hand zip data to UnzipArchive, which flattens the stored folders.
 */
#include "core/package.h"

#include <zip.h>

#include <algorithm>

#include "core/file_helpers.h"
#include "core/package_trailer.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "core/text_helpers.h"
#include "core/zip_file_source.h"

namespace core {
namespace {

bool UnzipEntry(zip_t* archive, zip_uint64_t index, const std::string& target) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) return false;
  platform::AtomicFileWriter writer(target, platform::FileReaders::Everyone);
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    // zip_fread returns a negative count on error and 0 at the end; only the error clears ok, and
    // that keeps Commit from being called.
    if (n < 0) ok = false;
    if (n <= 0 || !writer.Write(buffer, static_cast<std::size_t>(n))) break;
  }
  zip_fclose(file);
  return ok && writer.Commit();
}

// Unix archives keep the file mode in the upper 16 bits of the attributes: 0x81A40000 shifted
// right by 16 is octal 100644, and the mask leaves 0644. A mode of 0 means nothing was recorded,
// so the file keeps the permissions it was created with.
void KeepStoredPermissions(zip_t* archive, zip_uint64_t index, const std::string& target) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return;
  if (system == ZIP_OPSYS_UNIX) {
    const std::uint32_t permissions = (attributes >> 16) & 0777;
    if (permissions != 0) platform::SetArchivedPermissions(target, permissions);
  } else if (system == ZIP_OPSYS_DOS && (attributes & 0x01)) {
    platform::SetArchivedPermissions(target, 0444);  // the read-only attribute
  }
}

}  // namespace

bool UnzipArchive(const std::string& archivePath, const std::string& destFolder) {
  zip_t* archive = OpenZipForReading(archivePath);
  if (!archive) return false;
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* stored = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!stored) continue;
    const std::string_view storedName(stored);
    if (EndsWithSeparator(storedName)) continue;  // a folder entry
    // Stored folder paths are ignored: every file lands directly in the destination.
    const std::string name = SafeFileName(storedName);
    if (name.empty()) continue;
    const std::string target = WithTrailingSeparator(destFolder) + name;
    // A copy from an earlier run may be read-only because KeepStoredPermissions made it so;
    // clearing that first lets it be replaced.
    if (FileExists(target)) ClearFileAttributes(target);
    if (!UnzipEntry(archive, static_cast<zip_uint64_t>(i), target)) {
      // One bad entry makes the result false but does not stop the entries after it from being
      // unpacked.
      ok = false;
      continue;
    }
    KeepStoredPermissions(archive, static_cast<zip_uint64_t>(i), target);
  }
  zip_discard(archive);
  return ok;
}

void DetectPackage(Runtime& rt) {
  rt.Packaged = false;
  rt.PackagedExe = false;
  auto stream = std::make_unique<PackageStream>();
  if (!stream->Open(rt.ExePath)) return;

  // A marker without a usable name is a damaged package: the saver then runs unpackaged.
  const auto trailer = FindPackageTrailer(*stream);
  if (!trailer) return;
  const std::string& name = trailer->settingsName;
  const std::string& archive = trailer->archive;

  rt.Packaged = true;
  rt.PackagedExe = UpperAscii(FileNamePart(rt.ExePath)).ends_with(".EXE");
  // The added "~" keeps the archive apart from the settings file: for the name "a.002" the archive
  // is "a.002~" and SettingsFile is "a.002".
  const std::string archivePath = rt.WorkFolder + name + "~";
  if (SaveStringToFile(archive, archivePath)) UnzipArchive(archivePath, rt.WorkFolder);
  rt.SettingsFile = rt.WorkFolder + name;
  // The stream moves into the runtime only now, after the trailer has been read through it; on the
  // early returns it is closed with the local pointer.
  rt.Package = std::move(stream);
}

bool ExtractPackageMember(Runtime& rt, const std::string& member, const std::string& targetPath,
                          const std::string& destFolder) {
  // The "_1" key holds the first byte and "_2" the byte after the last, so 1000 and 1500 copy 500
  // bytes. An absent key reads as 0, which serves as the mark for a missing member.
  const int start = rt.SettingsIni.ReadInteger("zippos", member + "_1", 0);
  const int end = rt.SettingsIni.ReadInteger("zippos", member + "_2", 0);
  if (start == 0 || end == 0) return true;
  if (!rt.Package || end <= start || start < 0 || end > rt.Package->Size()) return true;

  const std::string temp = targetPath + "~";
  if (!rt.Package->CopyRangeToFile(start, end - start, temp)) return false;
  // Members flagged in "notzip" are plain files and are copied as they are; the rest are archives,
  // for which targetPath only gives the temporary file its name.
  if (rt.SettingsIni.ReadBool("notzip", member, false)) return CopyFileOver(temp, targetPath);
  return UnzipArchive(temp, destFolder.empty() ? rt.WorkFolder : destFolder);
}

}  // namespace core
