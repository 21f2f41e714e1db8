#include "platform/file_io.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// A temp file is named "<target>.tmp-<process id>-<n>" beside its target. A writer killed before
// it renamed its temp file leaves it behind; the next writer of the same target removes such
// names whose process is gone.
std::string TempPrefix(const std::string& path) { return path + ".tmp-"; }

std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return TempPrefix(path) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

bool ProcessIsGone(DWORD id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

void RemoveLeftoverTemps(const std::string& path) {
  const std::string prefix = TempPrefix(path);
  const auto cut = prefix.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : prefix.substr(0, cut + 1);
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileW(Wide(prefix + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  const std::string namePrefix = prefix.substr(folder.size());
  do {
    const std::string name = Narrow(entry.cFileName);
    if (!name.starts_with(namePrefix)) continue;
    const unsigned long id = std::strtoul(name.c_str() + namePrefix.size(), nullptr, 10);
    if (id != 0 && id != GetCurrentProcessId() && ProcessIsGone(static_cast<DWORD>(id)))
      DeleteFileW(Wide(folder + name).c_str());
  } while (FindNextFileW(find, &entry));
  FindClose(find);
}

}  // namespace

FileRead ReadWholeFile(const std::string& path) {
  FileRead result;
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    result.status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                        ? FileRead::Status::Missing
                        : FileRead::Status::Failed;
    return result;
  }
  result.status = FileRead::Status::Read;
  char buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      result.status = FileRead::Status::Failed;
      result.text.clear();
      break;
    }
    if (read == 0) break;
    result.text.append(buffer, read);
  }
  CloseHandle(file);
  return result;
}

struct AtomicFileWriter::Pending {
  std::string path;
  std::string temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool failed = false;
};

// Who may read a new file is the folder's to say here: the file takes the rights of the folder
// it is made in, and per-user folders are the user's alone.
AtomicFileWriter::AtomicFileWriter(std::string path, FileReaders)
    : pending_(std::make_unique<Pending>()) {
  Pending& p = *pending_;
  p.path = std::move(path);
  RemoveLeftoverTemps(p.path);
  // A name of ours may be taken by a leftover of an earlier process that had our id.
  for (int attempt = 0; attempt < 16 && p.file == INVALID_HANDLE_VALUE; ++attempt) {
    p.temp = TempName(p.path);
    p.file = CreateFileW(Wide(p.temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (p.file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  p.failed = p.file == INVALID_HANDLE_VALUE;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (pending_->file != INVALID_HANDLE_VALUE) {
    CloseHandle(pending_->file);
    DeleteFileW(Wide(pending_->temp).c_str());
  }
}

bool AtomicFileWriter::Write(const char* data, std::size_t size) {
  Pending& p = *pending_;
  while (!p.failed && size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(p.file, data, chunk, &written, nullptr) || written == 0) {
      p.failed = true;
      break;
    }
    data += written;
    size -= written;
  }
  return !p.failed;
}

// A file that exists is replaced so that it keeps its attributes and rights; a new one is moved
// into place. Either way readers see the old file or the new one.
bool AtomicFileWriter::Commit() {
  Pending& p = *pending_;
  if (p.failed || p.file == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(p.file) != FALSE;
  CloseHandle(p.file);
  p.file = INVALID_HANDLE_VALUE;
  const std::wstring temp = Wide(p.temp), target = Wide(p.path);
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  bool placed = false;
  if (flushed) {
    placed = attributes != INVALID_FILE_ATTRIBUTES
                 ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != FALSE
                 : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  }
  if (!placed) DeleteFileW(temp.c_str());
  // Not every implementation of the call carries the attributes over (wine's does not).
  if (placed && attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes);
  return placed;
}

bool WriteFileAtomically(const std::string& path, const std::string& content,
                         FileReaders newFileReaders) {
  AtomicFileWriter writer(path, newFileReaders);
  return writer.Write(content.data(), content.size()) && writer.Commit();
}

}  // namespace platform
