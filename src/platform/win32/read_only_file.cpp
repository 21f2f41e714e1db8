/*
 * Reads byte ranges from a file held open through one Win32 handle. Open stores the handle with
 * the size measured at that moment, and ReadAt checks each request against that size, so bytes
 * appended later stay out of reach until the file is opened again.
 */
#include "platform/read_only_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace platform {

struct ReadOnlyFile::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::int64_t size = 0;
};

ReadOnlyFile::ReadOnlyFile() : handle_(std::make_unique<Handle>()) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
}

bool ReadOnlyFile::Open(const std::string& path) {
  // The old file is let go first, so a failed Open leaves the object closed with size 0.
  if (handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
  *handle_ = {};
  // Others may read, write, rename and delete it meanwhile, as the documents ask of the package.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER size;
  if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return false;
  }
  *handle_ = {file, size.QuadPart};
  return true;
}

bool ReadOnlyFile::IsOpen() const { return handle_->file != INVALID_HANDLE_VALUE; }

std::int64_t ReadOnlyFile::Size() const { return handle_->size; }

// Each read names its offset in the call (the handle's own position is not used).
bool ReadOnlyFile::ReadAt(std::int64_t offset, std::int64_t length, std::string& bytes) const {
  if (!IsOpen() || offset < 0 || length < 0 || offset + length > handle_->size) return false;
  bytes.resize(static_cast<std::size_t>(length));
  std::int64_t done = 0;
  while (done < length) {
    const std::int64_t at = offset + done;
    OVERLAPPED position{};
    // The 64-bit offset travels as two halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
    position.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    // A DWORD cannot hold every length, so one call asks for at most 1 GiB.
    const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(length - done, 1 << 30));
    DWORD read = 0;
    // Zero bytes means the file has shrunk since Open; `bytes` then keeps its full length, only
    // partly filled.
    if (!ReadFile(handle_->file, bytes.data() + done, want, &read, &position) || read == 0)
      return false;
    done += read;
  }
  return true;
}

}  // namespace platform
