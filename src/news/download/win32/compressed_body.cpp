/*
 * Passes the chunks of an HTTP body through one zlib stream that lasts from construction to
 * destruction, so compressed data may be split at any byte between calls of Add. Bodies in other
 * encodings are appended unchanged.
 */
#include "news/download/win32/compressed_body.h"

#include "news/download/win32/feed_address.h"
#include "platform/win32/wide_text.h"

namespace news {

CompressedBody::CompressedBody(const std::wstring& encoding) {
  const std::string name = LowerAscii(Trimmed(platform::Narrow(encoding)));
  active_ = name == "gzip" || name == "x-gzip" || name == "deflate";
  // 15 + 32: a zlib or a gzip header, whichever comes.
  if (active_) active_ = inflateInit2(&stream_, 15 + 32) == Z_OK;
}

CompressedBody::~CompressedBody() {
  if (active_) inflateEnd(&stream_);
}

bool CompressedBody::Add(const char* data, std::size_t size, std::string& body) {
  if (!active_) {
    body.append(data, size);
    return true;
  }
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream_.avail_in = static_cast<uInt>(size);
  char out[1 << 16];
  // Bytes after the end of the stream are ignored, and later calls then add nothing but still
  // succeed.
  while (stream_.avail_in > 0 && !ended_) {
    stream_.next_out = reinterpret_cast<Bytef*>(out);
    stream_.avail_out = sizeof out;
    const int status = inflate(&stream_, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
    body.append(out, sizeof out - stream_.avail_out);
    ended_ = status == Z_STREAM_END;
    // With room left in the output, Z_BUF_ERROR means that inflate needs more input, which the
    // next call brings.
    if (status == Z_BUF_ERROR && stream_.avail_out != 0) break;
  }
  return true;
}

}  // namespace news
