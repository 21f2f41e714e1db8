/*
 * Feeds libzip from a file opened through the platform layer. OpenZipForReading creates a Source
 * and hands it to libzip together with Callback, which then answers libzip's commands from the
 * file and the position kept there. Failures are recorded in the Source's error, and libzip
 * fetches them with ZIP_SOURCE_ERROR. The Source lives until libzip sends ZIP_SOURCE_FREE.
 */
#include "core/zip_file_source.h"

#include <algorithm>
#include <memory>

#include "platform/read_only_file.h"

namespace core {
namespace {

struct Source {
  platform::ReadOnlyFile file;
  zip_int64_t position = 0;
  zip_error_t error;
};

// Returns the callback's failure value, so a command can record its error and leave in one
// statement.
zip_int64_t Fail(Source& source, int code) {
  zip_error_set(&source.error, code, 0);
  return -1;
}

zip_int64_t Seek(Source& source, const void* data, zip_uint64_t length) {
  // When the argument block is too small the macro records the error itself and gives null.
  const auto* request = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &source.error);
  if (!request) return -1;
  const zip_int64_t base = request->whence == SEEK_SET   ? 0
                           : request->whence == SEEK_CUR ? source.position
                                                         : source.file.Size();
  const zip_int64_t to = base + request->offset;
  // An unknown whence took the file size as its base above; it is refused here before the position
  // changes.
  if (request->whence != SEEK_SET && request->whence != SEEK_CUR && request->whence != SEEK_END)
    return Fail(source, ZIP_ER_INVAL);
  // The end itself is a valid target. In a file of 100 bytes, SEEK_END with -22 goes to 78.
  if (to < 0 || to > source.file.Size()) return Fail(source, ZIP_ER_SEEK);
  source.position = to;
  return 0;
}

zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  Source& source = *static_cast<Source*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      // The file is open already, so opening only rewinds. CLOSE leaves it open, which allows
      // another OPEN.
      source.position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // Cuts the request at the end of the file: with 100 bytes, position 90 and length 50, n is
      // 10. The next read returns 0, which means end of data.
      const zip_int64_t n = std::min<zip_int64_t>(static_cast<zip_int64_t>(length),
                                                  source.file.Size() - source.position);
      std::string bytes;
      if (n <= 0) return 0;
      if (!source.file.ReadAt(source.position, n, bytes)) return Fail(source, ZIP_ER_READ);
      std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
      source.position += n;
      return n;
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->size = static_cast<zip_uint64_t>(source.file.Size());
      // Size is the one field marked valid; zip_stat_init has cleared the other flags.
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&source.error);
      // Nothing may use `source` after this line.
      delete &source;
      return 0;
    case ZIP_SOURCE_SEEK:
      return Seek(source, data, length);
    case ZIP_SOURCE_TELL:
      return source.position;
    case ZIP_SOURCE_SUPPORTS:
      // The list ends with -1. It names no write command, so libzip treats the source as
      // read-only.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
      return Fail(source, ZIP_ER_OPNOTSUPP);
  }
}

}  // namespace

zip_t* OpenZipForReading(const std::string& path) {
  auto source = std::make_unique<Source>();
  if (!source->file.Open(path)) return nullptr;
  zip_error_init(&source->error);
  zip_error_t error;
  zip_error_init(&error);
  // libzip takes a raw pointer, so ownership leaves the unique_ptr here.
  Source* state = source.release();
  zip_source_t* zipSource = zip_source_function_create(Callback, state, &error);
  // Without a source object no FREE command will come, so the state is released by hand.
  if (!zipSource) {
    zip_error_fini(&state->error);
    delete state;
    zip_error_fini(&error);
    return nullptr;
  }
  // From here the source owns the state, and the archive owns the source.
  zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
  // A failed open leaves the source with the caller. Freeing it sends ZIP_SOURCE_FREE, which
  // deletes the state, so it must not be deleted here as well.
  if (!archive) zip_source_free(zipSource);
  zip_error_fini(&error);
  return archive;
}

}  // namespace core
