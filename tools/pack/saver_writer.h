#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_file.h"
#include "core/package_stream.h"
#include "part_file.h"

// Writes a saver file piece by piece: the runtime, then the members (streamed, so a large
// folder is never held in memory), then the trailer. Everything goes to a temporary file
// beside the output, which replaces the output only at Commit; a writer that is dropped before
// that leaves the output as it was.
class SaverWriter {
 public:
  explicit SaverWriter(std::string output);
  ~SaverWriter();
  SaverWriter(const SaverWriter&) = delete;
  SaverWriter& operator=(const SaverWriter&) = delete;

  // Copies the runtime executable. Where the runtime belongs to an installation (a bin/ folder
  // with lib/orvane/ beside it), the copy is told that installation's folder, so that a saver
  // kept anywhere finds the runtime's library folder.
  bool CopyRuntime(const std::string& runtime, std::string& error);

  enum class Added { Yes, Unreadable, WriteFailed };
  // Appends a file as member `name`: its own bytes (plain) or a zip archive holding it under
  // its file name. A file that cannot be read is left out (nothing of it stays in the output).
  // A plain member of a file stored already (reached again through a symbolic or hard link)
  // shares the stored bytes; an archive carries its file's own name, so it is never shared.
  Added AddFileMember(const std::string& name, const std::string& file, bool plain);
  // Appends a byte range of another saver file as member `name`, with the same storage form.
  bool AddRangeMember(const std::string& name, const core::PackageStream& source,
                      std::int64_t start, std::int64_t end, std::string& error);

  // The member table written so far, for the settings file.
  void WriteMemberTable(core::IniFile& settings) const;

  // Appends marker, settings name, "**" and the trailer archive (its bytes as given), and
  // checks that the runtime will find this trailer and no other.
  bool AppendTrailer(const std::string& settingsName, const std::string& archive,
                     std::string& error);

  // The temporary file, for reading the result back before it is committed.
  const std::string& PartialPath() const { return part_.Path(); }

  // Flushes, makes the file executable and renames it over the output.
  bool Commit(std::string& error);

 private:
  bool Append(const char* data, std::size_t size);
  bool AppendFile(const std::string& file, bool& readFailed);
  void RollBack(std::int64_t to);

  struct Member {
    std::string name;
    std::int64_t start = 0, end = 0;
    bool plain = false;
  };
  struct StoredFile {
    std::string path;
    std::int64_t start = 0, end = 0;
  };
  const StoredFile* StoredCopyOf(const std::string& file) const;

  std::string output_;
  PartFile part_;
  std::int64_t size_ = 0;
  bool writeFailed_ = false;
  std::vector<Member> members_;
  std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>> copiedRanges_;
  // The files stored as plain members, by their length: a file is compared only with the few
  // of its own length.
  std::map<std::int64_t, std::vector<StoredFile>> storedFiles_;
};

// A zip archive holding the given files, each (path on disk, name in the archive), as bytes.
bool ZipFilesToBytes(const std::vector<std::pair<std::string, std::string>>& files,
                     std::string& bytes, std::string& error);

// The trailer archive: the settings text under settingsName, then the further files.
bool TrailerArchive(const std::string& settingsText, const std::string& settingsName,
                    std::vector<std::pair<std::string, std::string>> files, std::string& bytes,
                    std::string& error);
