/*
 * Serves byte ranges of one open file, either into memory or straight into another file.
 */
#include "core/package_stream.h"

#include <algorithm>

#include "platform/file_io.h"

namespace core {

bool PackageStream::Open(const std::string& path) { return file_.Open(path); }

bool PackageStream::Read(std::int64_t offset, std::int64_t length, std::string& bytes) const {
  return file_.ReadAt(offset, length, bytes);
}

bool PackageStream::CopyRangeToFile(std::int64_t offset, std::int64_t length,
                                    const std::string& path) const {
  // The range is checked before the writer exists, so a bad range does not touch the target path.
  if (!file_.IsOpen() || offset < 0 || length < 0 || offset + length > file_.Size()) return false;
  platform::AtomicFileWriter writer(path, platform::FileReaders::Everyone);
  std::string chunk;
  constexpr std::int64_t kChunk = 1 << 20;
  for (std::int64_t done = 0; done < length; done += kChunk) {
    // The last piece is shorter: 2500000 bytes are copied as 1048576, 1048576 and 402848.
    const std::int64_t n = std::min(kChunk, length - done);
    if (!Read(offset + done, n, chunk) || !writer.Write(chunk.data(), chunk.size())) return false;
  }
  return writer.Commit();
}

}  // namespace core
