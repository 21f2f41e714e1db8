/*
 * Keeps the unfinished output in a uniquely named file that is either renamed into place by Commit
 * or deleted by the destructor. An empty path_ means there is nothing to delete.
 */
#include "part_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/win32/wide_text.h"

struct PartFile::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

namespace {

std::string UniqueSuffix() {
  // The process id separates running programs and the counter separates part files within one, as
  // in 4120-0 and 4120-1.
  static std::atomic<unsigned> counter{0};
  return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace

// "NAME.part-<process>-<n>" in the output's folder, so that the last step is a rename; others
// may read it meanwhile (the packer reads its own trailer back before committing).
PartFile::PartFile(const std::string& output) : handle_(std::make_unique<Handle>()) {
  const std::string candidate = output + ".part-" + UniqueSuffix();
  // CREATE_NEW fails on an existing file, and path_ is set only on success, so the destructor
  // cannot delete a file that was not created here.
  handle_->file = CreateFileW(platform::Wide(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_->file != INVALID_HANDLE_VALUE) path_ = candidate;
}

PartFile::~PartFile() {
  if (handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
  if (!path_.empty()) DeleteFileW(platform::Wide(path_).c_str());
}

bool PartFile::IsOpen() const { return handle_->file != INVALID_HANDLE_VALUE; }

bool PartFile::Append(const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so 3 GiB goes out as three writes of 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!WriteFile(handle_->file, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool PartFile::CutBackTo(std::int64_t length) {
  LARGE_INTEGER to;
  to.QuadPart = length;
  // The file pointer stays at the cut, so the next Append continues there.
  return SetFilePointerEx(handle_->file, to, nullptr, FILE_BEGIN) && SetEndOfFile(handle_->file);
}

// Programs need no mark to run here: the name's extension makes them.
bool PartFile::Commit(const std::string& output) {
  if (handle_->file == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle_->file)) return false;
  // The handle does not share delete access, so it must be closed before the rename. If the move
  // fails, path_ is still set and the destructor removes the file.
  CloseHandle(handle_->file);
  handle_->file = INVALID_HANDLE_VALUE;
  if (!MoveFileExW(platform::Wide(path_).c_str(), platform::Wide(output).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return false;
  path_.clear();
  return true;
}

std::string NewTemporaryFile() {
  wchar_t folder[MAX_PATH + 1], file[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // With 0 as its number GetTempFileNameW also creates the file, so the caller has to remove it.
  if (length == 0 || length > MAX_PATH || !GetTempFileNameW(folder, L"orv", 0, file)) return {};
  return platform::Narrow(file);
}
