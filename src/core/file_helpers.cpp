/*
 * Reads, writes, lists, copies and clears files for the rest of the program on top of the platform
 * layer. Results come back as true or false, and contents travel through string references.
 * Writing goes through the platform's atomic writers, and a new file is readable by everyone.
 */
#include "core/file_helpers.h"

#include <algorithm>
#include <utility>

#include "core/text_helpers.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/read_only_file.h"

namespace core {

bool FileExists(const std::string& path) { return platform::FileExists(path); }

bool FolderExists(const std::string& path) { return platform::FolderExists(ToLocalPath(path)); }

void ListFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list,
               bool withExtension) {
  list = platform::ListFolderFiles(folder, mask);
  if (withExtension) return;
  // A name without a dot stays whole, since substr then gets npos; ".abc" becomes empty.
  for (auto& name : list) name = name.substr(0, name.find_last_of('.'));
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  auto read = platform::ReadWholeFile(path);
  // On failure the caller's bytes stay as they were.
  if (read.status != platform::FileRead::Status::Read) return false;
  bytes = std::move(read.text);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return platform::WriteFileAtomically(path, bytes, platform::FileReaders::Everyone);
}

bool SaveStringToFile(const std::string& bytes, const std::string& path) {
  // Empty text is a success without a write: an existing file keeps its contents and no new one is
  // made.
  if (bytes.empty()) return true;
  return WriteFileAtomically(path, bytes);
}

bool LoadTextFile(const std::string& path, std::string& text) {
  text.clear();
  const platform::FileRead read = platform::ReadWholeFile(path);
  if (read.status == platform::FileRead::Status::Missing) return true;
  if (read.status == platform::FileRead::Status::Failed) return false;
  const std::string& bytes = read.text;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto end = bytes.find_first_of("\r\n", i);
    // A last line without a break gets one too, so "a\nb" becomes "a\r\nb\r\n".
    if (end == std::string::npos) {
      text += bytes.substr(i);
      text += "\r\n";
      break;
    }
    text += bytes.substr(i, end - i);
    text += "\r\n";
    // CR LF counts as one break, while a lone CR or LF is a break by itself.
    i = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  return true;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  platform::ReadOnlyFile in;
  if (!in.Open(from)) return false;
  platform::AtomicFileWriter writer(to, platform::FileReaders::Everyone);
  constexpr std::int64_t kChunk = 1 << 16;
  std::string chunk;
  // Copies in pieces of 65536 bytes, so a large file is never held whole: 100000 bytes go as 65536
  // and 34464. An empty source skips the loop and is still committed.
  for (std::int64_t done = 0; done < in.Size(); done += kChunk) {
    if (!in.ReadAt(done, std::min(kChunk, in.Size() - done), chunk) ||
        !writer.Write(chunk.data(), chunk.size()))
      return false;
  }
  return writer.Commit();
}

void ClearFileAttributes(const std::string& path) { platform::MakeFilePlain(path); }

void EmptyFolder(const std::string& folder) {
  std::vector<std::string> names;
  // The names are gathered before the first deletion, so the listing does not run over a folder
  // that is changing.
  ListFiles(folder, "*.*", names, true);
  const std::string dirPath = WithTrailingSeparator(folder);
  for (const auto& name : names) {
    ClearFileAttributes(dirPath + name);
    platform::RemoveFile(dirPath + name);
  }
}

}  // namespace core
