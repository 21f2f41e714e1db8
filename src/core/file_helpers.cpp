#include "core/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "core/text_helpers.h"
#include "platform/file_io.h"

namespace core {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(ToLocalPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ListFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& list,
               bool withExtension) {
  list.clear();
  const std::string dirPath = WithTrailingSeparator(folder);
  DIR* dir = ::opendir(dirPath.c_str());
  if (!dir) return;
  const bool everything = mask == "*.*" || mask == "*";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::stat((dirPath + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (!everything && ::fnmatch(mask.c_str(), name.c_str(), 0) != 0) continue;
    if (withExtension) {
      list.push_back(name);
    } else {
      const auto dot = name.find_last_of('.');
      list.push_back(dot == std::string::npos ? name : name.substr(0, dot));
    }
  }
  ::closedir(dir);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  auto read = platform::ReadWholeFile(path);
  if (read.status != platform::FileRead::Status::Read) return false;
  bytes = std::move(read.text);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return platform::WriteFileAtomically(path, bytes, 0644);
}

bool SaveStringToFile(const std::string& bytes, const std::string& path) {
  if (bytes.empty()) return true;
  return WriteFileAtomically(path, bytes);
}

bool LoadTextFile(const std::string& path, std::string& text) {
  text.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto end = bytes.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      text += bytes.substr(i);
      text += "\r\n";
      break;
    }
    text += bytes.substr(i, end - i);
    text += "\r\n";
    i = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  return true;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  platform::AtomicFileWriter writer(to, 0644);
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) ok = false;
    if (n <= 0 || !writer.Write(buffer, static_cast<std::size_t>(n))) break;
  }
  ::close(in);
  return ok && writer.Commit();
}

void ClearFileAttributes(const std::string& path) { ::chmod(path.c_str(), 0644); }

void EmptyFolder(const std::string& folder) {
  std::vector<std::string> names;
  ListFiles(folder, "*.*", names, true);
  const std::string dirPath = WithTrailingSeparator(folder);
  for (const auto& name : names) {
    ClearFileAttributes(dirPath + name);
    ::unlink((dirPath + name).c_str());
  }
}

}  // namespace core
