/*
 * Builds a saver from front to back in a part file. CopyRuntime comes first, the member calls
 * follow, and AppendTrailer and Commit end the work. Bytes go out through Append, which moves
 * size_ along, so size_ is both the length so far and the offset at which the next member starts.
 * The settings text must receive the member table before TrailerArchive packs it, because the
 * offsets travel inside the trailer. Once writeFailed_ is set it stays set, and further appends
 * and the commit are refused.
 */
#include "saver_writer.h"

#include <zip.h>

#include <filesystem>

#include "core/file_helpers.h"
#include "core/package_trailer.h"
#include "core/text_helpers.h"
#include "path_text.h"
#include "platform/file_system.h"
#include "platform/installation_slot.h"
#include "platform/read_only_file.h"

namespace {

constexpr std::size_t kChunk = 1 << 20;
// Offsets are read back as 32-bit integers.
constexpr std::int64_t kMaxOffset = 0x7FFFFFFF;

// The installation a runtime belongs to: <root>/bin/orvanesaver with <root>/lib/orvane/.
std::string InstallationRootOf(const std::string& runtime) {
  // Links are resolved first, so a link to the runtime elsewhere still leads to the real
  // installation. For /opt/x/bin/orvanesaver the two parent steps give /opt/x; an empty result
  // means no installation was recognised.
  std::error_code ec;
  const auto exe = std::filesystem::canonical(PathOf(runtime), ec);
  if (ec) return {};
  const auto root = exe.parent_path().parent_path();
  if (!std::filesystem::is_directory(root / "lib" / "orvane", ec)) return {};
  return core::WithTrailingSeparator(TextOf(root));
}

}  // namespace

bool ZipFilesToBytes(const std::vector<std::pair<std::string, std::string>>& files,
                     std::string& bytes, std::string& error) {
  const std::string pattern = NewTemporaryFile();
  if (pattern.empty()) {
    error = "cannot create a temporary file";
    return false;
  }
  int zipError = 0;
  zip_t* archive = zip_open(pattern.c_str(), ZIP_TRUNCATE, &zipError);
  bool ok = archive != nullptr;
  for (const auto& [path, name] : files) {
    if (!ok) break;
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    // With ZIP_FL_OVERWRITE a later file of the same name replaces the earlier entry, so names
    // must differ for all files to be kept.
    ok = source && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
    // libzip owns the source once zip_file_add succeeds; only after a failed add does it have to
    // be freed here.
    if (!ok && source) zip_source_free(source);
  }
  // zip_close is the step that reads the files and writes the archive, so its result counts as
  // well. After a failed add the archive is discarded instead, and the comma expression keeps ok
  // false.
  if (archive && (ok ? zip_close(archive) != 0 : (zip_discard(archive), false))) ok = false;
  ok = ok && core::ReadWholeFile(pattern, bytes);
  platform::RemoveFile(pattern);
  if (!ok) error = "cannot make a zip archive of " + (files.empty() ? "" : files.front().first);
  return ok;
}

bool TrailerArchive(const std::string& settingsText, const std::string& settingsName,
                    std::vector<std::pair<std::string, std::string>> files, std::string& bytes,
                    std::string& error) {
  const std::string settingsFile = NewTemporaryFile();
  const bool written = !settingsFile.empty() && core::SaveStringToFile(settingsText, settingsFile);
  files.insert(files.begin(), {settingsFile, settingsName});
  const bool ok = written && ZipFilesToBytes(files, bytes, error);
  if (!settingsFile.empty()) platform::RemoveFile(settingsFile);
  if (!written) error = "cannot write a temporary file";
  return ok;
}

// part_ is built from output_, which works because output_ is declared before it in the class. A
// constructor cannot return a failure, so it is kept in writeFailed_ and CopyRuntime reports it.
SaverWriter::SaverWriter(std::string output) : output_(std::move(output)), part_(output_) {
  writeFailed_ = !part_.IsOpen();
}

SaverWriter::~SaverWriter() = default;

bool SaverWriter::Append(const char* data, std::size_t size) {
  if (writeFailed_ || !part_.Append(data, size)) {
    writeFailed_ = true;
    return false;
  }
  size_ += static_cast<std::int64_t>(size);
  return true;
}

void SaverWriter::RollBack(std::int64_t to) {
  if (!part_.CutBackTo(to)) writeFailed_ = true;
  size_ = to;
}

// A false result has two meanings: with readFailed set the source could not be read, otherwise the
// output could not be written. An empty file skips the loop and succeeds with no bytes.
bool SaverWriter::AppendFile(const std::string& file, bool& readFailed) {
  platform::ReadOnlyFile in;
  readFailed = !in.Open(file);
  if (readFailed) return false;
  std::string chunk;
  for (std::int64_t done = 0; done < in.Size(); done += static_cast<std::int64_t>(kChunk)) {
    if (!in.ReadAt(done, std::min<std::int64_t>(kChunk, in.Size() - done), chunk)) {
      readFailed = true;
      return false;
    }
    if (!Append(chunk.data(), chunk.size())) return false;
  }
  return true;
}

bool SaverWriter::CopyRuntime(const std::string& runtime, std::string& error) {
  if (writeFailed_) {
    error = "cannot create a file beside " + output_;
    return false;
  }
  std::string bytes;
  if (!core::ReadWholeFile(runtime, bytes)) {
    error = "cannot read the runtime " + runtime;
    return false;
  }
  platform::WriteInstallationSlot(bytes, InstallationRootOf(runtime));
  if (!Append(bytes.data(), bytes.size())) {
    error = "cannot write " + part_.Path();
    return false;
  }
  return true;
}

// The length lookup narrows the candidates; equivalent then asks whether both paths reach the same
// file. Two separate files with equal content are therefore stored twice. The pointer leads into
// storedFiles_, so it must be used before anything is added there.
const SaverWriter::StoredFile* SaverWriter::StoredCopyOf(const std::string& file) const {
  std::error_code ec;
  const auto length = std::filesystem::file_size(PathOf(file), ec);
  if (ec) return nullptr;
  const auto sameLength = storedFiles_.find(static_cast<std::int64_t>(length));
  if (sameLength == storedFiles_.end()) return nullptr;
  for (const StoredFile& stored : sameLength->second)
    if (std::filesystem::equivalent(PathOf(stored.path), PathOf(file), ec)) return &stored;
  return nullptr;
}

SaverWriter::Added SaverWriter::AddFileMember(const std::string& name, const std::string& file,
                                              bool plain) {
  if (writeFailed_) return Added::WriteFailed;
  if (const StoredFile* stored = plain ? StoredCopyOf(file) : nullptr) {
    members_.push_back({name, stored->start, stored->end, true});
    return Added::Yes;
  }
  const std::int64_t start = size_;
  bool readFailed = false;
  bool ok;
  if (plain) {
    ok = AppendFile(file, readFailed);
  } else {
    std::string archive, error;
    // The archive is complete in memory before any of it is appended, so a file that cannot be
    // zipped leaves no bytes behind.
    readFailed = !ZipFilesToBytes({{file, core::FileNamePart(file)}}, archive, error);
    ok = !readFailed && Append(archive.data(), archive.size());
  }
  if (!ok || size_ > kMaxOffset) {
    RollBack(start);
    if (writeFailed_ || size_ > kMaxOffset) return Added::WriteFailed;
    return Added::Unreadable;
  }
  members_.push_back({name, start, size_, plain});
  if (plain) storedFiles_[size_ - start].push_back({file, start, size_});
  return Added::Yes;
}

// copiedRanges_ knows a range by its offsets alone, so all ranges given to one writer must come
// from the same source. A range of 100 to 400 copied when size_ is 5000 becomes 5000 to 5300, and
// a second member with 100 to 400 gets those offsets without another copy.
bool SaverWriter::AddRangeMember(const std::string& name, const core::PackageStream& source,
                                 std::int64_t start, std::int64_t end, std::string& error) {
  // Members that share one stored range keep sharing it.
  if (const auto same = copiedRanges_.find({start, end}); same != copiedRanges_.end()) {
    members_.push_back({name, same->second.first, same->second.second, false});
    return true;
  }
  const std::int64_t at = size_;
  std::string chunk;
  for (std::int64_t done = start; done < end && !writeFailed_;) {
    const std::int64_t n = std::min<std::int64_t>(kChunk, end - done);
    if (!source.Read(done, n, chunk)) {
      error = "cannot read the member " + name + " of the source";
      return false;
    }
    Append(chunk.data(), chunk.size());
    done += n;
  }
  if (writeFailed_ || size_ > kMaxOffset) {
    error = writeFailed_ ? "cannot write " + part_.Path() : "the saver would be larger than 2 GiB";
    return false;
  }
  members_.push_back({name, at, size_, false});
  copiedRanges_[{start, end}] = {at, size_};
  return true;
}

// The end is one past the last byte: member "a" of 300 bytes at 5000 gives a_1=5000 and a_2=5300.
void SaverWriter::WriteMemberTable(core::IniFile& settings) const {
  for (const auto& m : members_) {
    settings.WriteString("zippos", m.name + "_1", std::to_string(m.start));
    settings.WriteString("zippos", m.name + "_2", std::to_string(m.end));
    if (m.plain) settings.WriteString("notzip", m.name, "1");
  }
}

bool SaverWriter::AppendTrailer(const std::string& settingsName, const std::string& archive,
                                std::string& error) {
  const std::string marker = core::PackageMarker();
  if (settingsName.empty() || settingsName.find("**") != std::string::npos ||
      settingsName.find('/') != std::string::npos) {
    error = "the settings file name must not be empty or hold \"**\" or \"/\"";
    return false;
  }
  const std::string trailer = marker + settingsName + "**" + archive;
  if (static_cast<std::int64_t>(trailer.size()) > core::kTrailerWindow) {
    error = "the trailer (settings file and extras) is " + std::to_string(trailer.size()) +
            " bytes; it must fit in " + std::to_string(core::kTrailerWindow);
    return false;
  }
  const std::int64_t markerAt = size_;
  if (!Append(trailer.data(), trailer.size())) {
    error = "cannot write " + part_.Path();
    return false;
  }
  // The runtime takes the first marker in the last bytes of the file; member data that holds
  // the marker text there would be taken for the trailer.
  core::PackageStream written;
  const auto found = written.Open(part_.Path()) ? core::FindPackageTrailer(written) : std::nullopt;
  if (!found || found->markerOffset != markerAt) {
    error = "the content holds the package marker near the end of the file; put another member last";
    return false;
  }
  return true;
}

bool SaverWriter::Commit(std::string& error) {
  // After a failed write the old output must stay, so the rename is not even tried.
  if (writeFailed_ || !part_.Commit(output_)) {
    error = "cannot write " + output_;
    return false;
  }
  return true;
}
