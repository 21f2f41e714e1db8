/*
 * Moves a content package from one saver file to another. ImportSaver finds the source's trailer,
 * opens its archive in memory, reads the settings and from them the byte range of each member. It
 * then copies the runtime and those ranges into a new file, writes the new offsets into the
 * settings, and appends the archive with the changed settings. CheckImported reads the unfinished
 * file back, and the commit follows only if that succeeds.
 */
#include "saver_import.h"

#include <zip.h>

#include <optional>
#include <vector>

#include "core/file_helpers.h"
#include "core/ini_file.h"
#include "core/package_stream.h"
#include "core/package_trailer.h"
#include "core/text_helpers.h"
#include "part_file.h"
#include "platform/file_system.h"
#include "saver_writer.h"

namespace {

// Byte offsets in the source file; end is one past the last byte, so the length is end - start.
struct MemberRange {
  std::string name;
  std::int64_t start = 0, end = 0;
};

// A trailer archive opened from its bytes. The archive keeps a copy of the bytes it reads.
class TrailerArchiveReader {
 public:
  explicit TrailerArchiveReader(const std::string& bytes) : bytes_(bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads from bytes_ while the archive is open,
    // so the source has to be built on the member and not on the parameter.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    // An opened archive owns its source; after a failed open the source is still ours to free.
    if (source && !(archive_ = zip_open_from_source(source, ZIP_RDONLY, &error)))
      zip_source_free(source);
    zip_error_fini(&error);
  }
  ~TrailerArchiveReader() {
    if (archive_) zip_discard(archive_);
  }
  bool Opened() const { return archive_ != nullptr; }
  // An archive that did not open counts as empty, so IndexOf finds nothing in it and needs no
  // check of its own.
  zip_int64_t Count() const { return archive_ ? zip_get_num_entries(archive_, 0) : 0; }

  // The index of the file that the runtime unpacks under `name`.
  std::optional<zip_uint64_t> IndexOf(const std::string& name) const {
    for (zip_int64_t i = 0; i < Count(); ++i) {
      const char* stored = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
      // The stored name is compared in the form SafeFileName gives it, and the first match wins.
      if (stored && core::SafeFileName(stored) == name) return static_cast<zip_uint64_t>(i);
    }
    return std::nullopt;
  }

  std::optional<std::string> Read(zip_uint64_t index) const {
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    zip_fclose(file);
    // A negative count is a read error, for instance a wrong checksum; the part read so far is
    // thrown away.
    if (n < 0) return std::nullopt;
    return text;
  }

 private:
  std::string bytes_;
  zip_t* archive_ = nullptr;
};

// The trailer archive with the settings file (at `index`) replaced by new text.
bool ReplaceSettings(const std::string& archive, zip_uint64_t index, const std::string& text,
                     std::string& bytes, std::string& error) {
  // The archive is rewritten through a temporary file because zip_open works on a path. The file
  // is removed again on success and on failure.
  const std::string path = NewTemporaryFile();
  if (path.empty() || !core::SaveStringToFile(archive, path)) {
    if (!path.empty()) platform::RemoveFile(path);
    error = "cannot write a temporary file";
    return false;
  }
  int zipError = 0;
  zip_t* zip = zip_open(path.c_str(), 0, &zipError);
  // libzip does not copy the text and reads it only in zip_close, so `text` has to stay alive and
  // unchanged until then.
  zip_source_t* source = zip ? zip_source_buffer(zip, text.data(), text.size(), 0) : nullptr;
  bool ok = source && zip_file_replace(zip, index, source, 0) == 0;
  // A successful replace hands the source to the archive; it may be freed here only when that did
  // not happen.
  if (!ok && source) zip_source_free(source);
  // zip_close does the actual writing, so its result decides. After an earlier failure the changes
  // are discarded, and the comma expression yields false.
  if (zip) ok = ok ? zip_close(zip) == 0 : (zip_discard(zip), false);
  ok = ok && core::ReadWholeFile(path, bytes);
  platform::RemoveFile(path);
  if (!ok) error = "cannot rewrite the trailer archive";
  return ok;
}

// The settings text without its member table, which is all an import may change.
std::string WithoutMemberTable(const core::IniFile& ini) {
  const std::string text = ini.Text();
  std::string kept;
  bool inTable = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    // The line keeps its newline, so the kept lines join up unchanged; a last line without one
    // runs to the end of the text.
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(pos, end - pos);
    // A header line switches the state either way: "[ZipPos]" starts the skipping, and the next
    // header of another name ends it.
    if (line.starts_with('[')) inTable = core::EqualsNoCase(core::Trim(line), "[zippos]");
    if (!inTable) kept += line;
    pos = end;
  }
  return kept;
}

// The members that the runtime would find: both offsets non-zero. A range the file cannot
// hold makes the package damaged.
bool ReadMemberTable(const core::IniFile& ini, std::int64_t fileSize,
                     std::vector<MemberRange>& members, std::string& error) {
  for (const std::string& key : ini.SectionKeys("zippos")) {
    // The table is walked by its "_1" keys, and the length check leaves at least one character for
    // the name: "a.jpg_1" gives "a.jpg", whose end is then read from "a.jpg_2".
    if (key.size() < 3 || !key.ends_with("_1")) continue;
    MemberRange m{key.substr(0, key.size() - 2)};
    m.start = ini.ReadInteger("zippos", m.name + "_1", 0);
    m.end = ini.ReadInteger("zippos", m.name + "_2", 0);
    if (m.start == 0 || m.end == 0) continue;
    // With a file of 1000 bytes, 200 to 1000 is accepted, while 200 to 1001 and 200 to 200 are
    // refused.
    if (m.start < 0 || m.end <= m.start || m.end > fileSize) {
      error = "member " + m.name + " lies outside the file (" + std::to_string(m.start) + " to " +
              std::to_string(m.end) + ")";
      return false;
    }
    members.push_back(std::move(m));
  }
  return true;
}

// Compares in pieces of 1 MiB, so a large member is not held in memory whole: 2.5 MiB takes two
// full pieces and one of half a MiB. A failed read counts as a difference.
bool SameBytes(const core::PackageStream& a, std::int64_t aStart, const core::PackageStream& b,
               std::int64_t bStart, std::int64_t length) {
  constexpr std::int64_t kChunk = 1 << 20;
  std::string x, y;
  for (std::int64_t done = 0; done < length; done += kChunk) {
    const std::int64_t n = std::min(kChunk, length - done);
    if (!a.Read(aStart + done, n, x) || !b.Read(bStart + done, n, y) || x != y) return false;
  }
  return true;
}

// Reads the new saver as the runtime will and compares it with the source: the same trailer
// files, the same settings apart from the member table, and every member's bytes the same.
bool CheckImported(const std::string& path, const core::PackageStream& source,
                   const std::string& sourceSettings, const std::vector<MemberRange>& sourceMembers,
                   zip_int64_t trailerFiles, std::string& error) {
  core::PackageStream result;
  // A step that fails passes an empty value to the next one, so a file that cannot be opened, a
  // missing trailer and missing settings all end at the one check of `text`.
  const auto trailer = result.Open(path) ? core::FindPackageTrailer(result) : std::nullopt;
  const TrailerArchiveReader archive(trailer ? trailer->archive : std::string());
  const auto index = archive.IndexOf(trailer ? trailer->settingsName : std::string());
  const auto text = index ? archive.Read(*index) : std::nullopt;
  if (!text || archive.Count() != trailerFiles) {
    error = "the imported saver does not read back: its trailer is not whole";
    return false;
  }
  core::IniFile settings;
  settings.Parse(*text);
  // The member table is left out of the comparison because its offsets are expected to differ.
  if (WithoutMemberTable(settings) != sourceSettings) {
    error = "the imported saver does not read back: its settings differ from the source's";
    return false;
  }
  for (const auto& m : sourceMembers) {
    const std::int64_t start = settings.ReadInteger("zippos", m.name + "_1", 0);
    const std::int64_t end = settings.ReadInteger("zippos", m.name + "_2", 0);
    // A member missing from the new table reads as 0 and fails on start. The lengths are compared
    // first, so SameBytes covers the member in full.
    if (end - start != m.end - m.start || start <= 0 ||
        !SameBytes(source, m.start, result, start, end - start)) {
      error = "the imported saver does not read back: member " + m.name + " differs";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ImportSaver(const ImportRequest& request, std::string& error) {
  core::PackageStream source;
  if (!source.Open(request.source)) {
    error = "cannot read " + request.source;
    return false;
  }
  const auto trailer = core::FindPackageTrailer(source);
  if (!trailer) {
    error = request.source + " holds no content package (no package marker with a settings "
            "file name in its last " + std::to_string(core::kTrailerWindow) + " bytes)";
    return false;
  }
  const std::string damaged = "the content package of " + request.source + " is damaged: ";
  // The reader stays open to the end of the import, because its entry count is compared with the
  // new archive's.
  const TrailerArchiveReader archive(trailer->archive);
  if (!archive.Opened()) {
    error = damaged + "its trailer archive cannot be read";
    return false;
  }
  const auto settingsIndex = archive.IndexOf(trailer->settingsName);
  const auto settingsText = settingsIndex ? archive.Read(*settingsIndex) : std::nullopt;
  if (!settingsText) {
    error = damaged + "its trailer archive holds no readable " + trailer->settingsName;
    return false;
  }
  core::IniFile settings;
  settings.Parse(*settingsText);
  std::vector<MemberRange> members;
  // The ranges are checked against the source's size before the writer is created.
  if (!ReadMemberTable(settings, source.Size(), members, error)) {
    error = damaged + error;
    return false;
  }
  // Has to be taken before WriteMemberTable changes `settings`; it is what CheckImported compares
  // the result with.
  const std::string sourceSettings = WithoutMemberTable(settings);

  SaverWriter writer(request.output);
  if (!writer.CopyRuntime(request.runtime, error)) return false;
  for (const auto& m : members)
    if (!writer.AddRangeMember(m.name, source, m.start, m.end, error)) return false;
  writer.WriteMemberTable(settings);
  std::string newArchive;
  // The chain stops at the first failure, so Commit is reached only after the check. The check
  // reads the file by its partial path, since the output's name does not hold it yet.
  return ReplaceSettings(trailer->archive, *settingsIndex, settings.Text(), newArchive, error) &&
         writer.AppendTrailer(trailer->settingsName, newArchive, error) &&
         CheckImported(writer.PartialPath(), source, sourceSettings, members, archive.Count(),
                       error) &&
         writer.Commit(error);
}
