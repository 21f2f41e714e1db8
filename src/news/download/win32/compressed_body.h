#pragma once
#include <zlib.h>

#include <string>

namespace news {

// Bodies that came compressed (Content-Encoding gzip or deflate) and that WinHTTP did not
// decode itself (it does from Windows 8.1 on) are inflated here, as they arrive.
class CompressedBody {
 public:
  // The answer's Content-Encoding; "" or one WinHTTP decoded already: the bytes as they come.
  explicit CompressedBody(const std::wstring& encoding);
  ~CompressedBody();
  CompressedBody(const CompressedBody&) = delete;
  CompressedBody& operator=(const CompressedBody&) = delete;

  // Appends what `data` decodes to; false when it is no such stream.
  bool Add(const char* data, std::size_t size, std::string& body);

 private:
  z_stream stream_{};
  bool active_ = false;
  bool ended_ = false;
};

}  // namespace news
