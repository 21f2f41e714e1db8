#include "news/download/win32/feed_download.h"

#include <windows.h>
#include <shlwapi.h>
#include <winhttp.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/file_io.h"
#include "platform/win32/wide_text.h"

namespace news {
namespace {

using Clock = std::chrono::steady_clock;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Seconds(std::chrono::milliseconds time) {
  std::ostringstream text;
  text << time.count() / 1000.0;
  return text.str();
}

std::string NetworkError(DWORD code) {
  switch (code) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "cannot connect to the server (connection refused or host unreachable)";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "host name not found";
    case ERROR_WINHTTP_TIMEOUT:
      return "the server did not answer in time";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "the connection was closed before the answer was complete";
    case ERROR_WINHTTP_SECURE_FAILURE:
      return "the secure connection failed (certificate or protocol)";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "the server's answer is not HTTP";
    default:
      return "network error " + std::to_string(code);
  }
}

// A file:// address as a path: "file:///C:/feeds/a.xml", "file://C:\feeds\a.xml", "file:///a".
std::string FilePath(const std::string& address) {
  std::string path = address.substr(7);
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += path[i] == '/' ? '\\' : path[i];
    }
  }
  return decoded;
}

class Handle {
 public:
  explicit Handle(HINTERNET handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_;
};

struct Event {
  enum class Kind { Status, Started, Progress } kind;
  std::string text;
  std::int64_t bytes = 0;
};

}  // namespace

struct FeedDownload::Session {
  Handle handle{WinHttpOpen(platform::Wide(feed_request::kUserAgent).c_str(),
                            WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, 0)};
};

// One download. Its worker thread alone opens, uses and closes the request's WinHTTP handles;
// the caller's thread only reads what the worker reports here. A download the caller gives up
// (time-out, a newer download, the program ending) is abandoned: the worker stops at its next
// step, and at the latest when its own time-outs, set to the download's, run out.
struct FeedDownload::Transfer {
  std::shared_ptr<Session> session;
  std::chrono::milliseconds timeout{};
  std::int64_t maxBodyBytes = 0;
  std::atomic<bool> abandoned{false};
  bool aborted = false;  // by a newer download or Disconnect (caller's thread only)

  std::mutex lock;
  HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  std::deque<Event> events;
  bool finished = false;
  bool tooBig = false;
  int httpStatus = 0;
  std::string body;
  std::string error;

  ~Transfer() { CloseHandle(wake); }

  void Post(Event event) {
    {
      const std::lock_guard guard(lock);
      events.push_back(std::move(event));
    }
    SetEvent(wake);
  }
  void Finish(std::string failure) {
    {
      const std::lock_guard guard(lock);
      error = std::move(failure);
      finished = true;
    }
    SetEvent(wake);
  }
};

namespace {

struct Address {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring object;
  bool secure = false;
};

std::optional<Address> CrackedAddress(const std::string& url) {
  const std::wstring wide = platform::Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0 ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
    return std::nullopt;
  Address address;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.object.empty()) address.object = L"/";
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return address;
}

std::wstring TextHeader(HINTERNET request, DWORD which) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                           WINHTTP_NO_HEADER_INDEX))
    return {};
  text.resize(size / sizeof(wchar_t));
  return text;
}

// A Location header read against the address it came from.
std::string ResolvedAddress(const std::string& base, const std::wstring& location) {
  std::wstring resolved(4096, L'\0');
  DWORD size = static_cast<DWORD>(resolved.size());
  if (UrlCombineW(platform::Wide(base).c_str(), location.c_str(), resolved.data(), &size, 0) != S_OK)
    return platform::Narrow(location);
  resolved.resize(size);
  return platform::Narrow(resolved);
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Bodies that came compressed (Content-Encoding gzip or deflate) and that WinHTTP did not
// decode itself (it does from Windows 8.1 on) are inflated here, as they arrive.
class Inflater {
 public:
  explicit Inflater(const std::wstring& encoding) {
    const std::string name = LowerAscii(Trimmed(platform::Narrow(encoding)));
    active_ = name == "gzip" || name == "x-gzip" || name == "deflate";
    // 15 + 32: a zlib or a gzip header, whichever comes.
    if (active_) active_ = inflateInit2(&stream_, 15 + 32) == Z_OK;
  }
  ~Inflater() {
    if (active_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Appends what `data` decodes to; false when it is no such stream.
  bool Add(const char* data, std::size_t size, std::string& body) {
    if (!active_) {
      body.append(data, size);
      return true;
    }
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream_.avail_in = static_cast<uInt>(size);
    char out[1 << 16];
    while (stream_.avail_in > 0 && !ended_) {
      stream_.next_out = reinterpret_cast<Bytef*>(out);
      stream_.avail_out = sizeof out;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
      body.append(out, sizeof out - stream_.avail_out);
      ended_ = status == Z_STREAM_END;
      if (status == Z_BUF_ERROR && stream_.avail_out != 0) break;
    }
    return true;
  }

 private:
  z_stream stream_{};
  bool active_ = false;
  bool ended_ = false;
};

struct ClosedHandle {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, ClosedHandle>;

struct Response {
  OwnedHandle connection;
  OwnedHandle request;
  bool decodedByWinHttp = false;
};

// Sends the GET for one address and waits for the answer's headers. Redirects are not
// followed here: the caller follows them, so that every system refuses the same ones.
bool Request(FeedDownload::Transfer& t, const Address& address, Response& response, DWORD& error) {
  response.connection.reset(WinHttpConnect(t.session->handle.get(), address.host.c_str(), address.port, 0));
  if (response.connection)
    response.request.reset(WinHttpOpenRequest(response.connection.get(), L"GET", address.object.c_str(),
                                              nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              address.secure ? WINHTTP_FLAG_SECURE : 0));
  HINTERNET request = response.request.get();
  if (!request) {
    error = GetLastError();
    return false;
  }
  DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
  DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
  WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
  DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
  response.decodedByWinHttp =
      WinHttpSetOption(request, WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);
  const int limit = static_cast<int>(std::min<std::int64_t>(t.timeout.count(), INT_MAX));
  WinHttpSetTimeouts(request, limit, limit, limit, limit);

  std::string headers = std::string("Accept: ") + feed_request::kAccept +
                        "\r\nContent-Type: " + feed_request::kContentType + "\r\n";
  // Asked for as Qt's download asks; decoded below where WinHTTP does not.
  if (!response.decodedByWinHttp) headers += "Accept-Encoding: gzip, deflate\r\n";
  const std::wstring wideHeaders = platform::Wide(headers);
  t.Post({Event::Kind::Status, "Connecting to " + platform::Narrow(address.host)});
  if (!WinHttpSendRequest(request, wideHeaders.c_str(), static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0)) {
    error = GetLastError();
    return false;
  }
  t.Post({Event::Kind::Status, "Request sent"});
  if (!WinHttpReceiveResponse(request, nullptr)) {
    error = GetLastError();
    return false;
  }
  return true;
}

// The worker: the whole download, reported to the transfer.
void Fetch(std::shared_ptr<FeedDownload::Transfer> transfer, std::string url) {
  auto& t = *transfer;
  Response response;
  int status = 0;
  for (int redirects = 0;; ++redirects) {
    const auto address = CrackedAddress(url);
    if (!address) return t.Finish("not a feed address: " + url);
    DWORD error = 0;
    if (!Request(t, *address, response, error)) return t.Finish(NetworkError(error));
    status = std::atoi(platform::Narrow(TextHeader(response.request.get(), WINHTTP_QUERY_STATUS_CODE)).c_str());
    if (!IsRedirect(status)) break;
    const std::wstring location = TextHeader(response.request.get(), WINHTTP_QUERY_LOCATION);
    if (location.empty()) break;
    const std::string next = ResolvedAddress(url, location);
    const std::string scheme = LowerAscii(next.substr(0, next.find("://")));
    if (scheme != "http" && scheme != "https")
      return t.Finish("a redirect to another protocol is not followed: " + next);
    if (address->secure && scheme == "http")
      return t.Finish("a redirect from https to http is not followed: " + next);
    if (redirects == feed_request::kMaxRedirects) return t.Finish("too many redirects");
    t.Post({Event::Kind::Status, "Redirected to " + next});
    url = next;
  }
  HINTERNET request = response.request.get();
  {
    const std::lock_guard guard(t.lock);
    t.httpStatus = status;
  }
  if (status >= 400) {
    const std::string reason = platform::Narrow(TextHeader(request, WINHTTP_QUERY_STATUS_TEXT));
    return t.Finish(Trimmed("HTTP " + std::to_string(status) + " " + reason));
  }
  const std::string length = platform::Narrow(TextHeader(request, WINHTTP_QUERY_CONTENT_LENGTH));
  const std::int64_t expected = length.empty() ? 0 : std::atoll(length.c_str());
  t.Post({Event::Kind::Status, "Receiving"});
  t.Post({Event::Kind::Started, {}, expected > 0 ? expected : 0});
  const auto tooBig = [&t] {
    {
      const std::lock_guard guard(t.lock);
      t.tooBig = true;
    }
    t.Finish("the feed is larger than " + std::to_string(t.maxBodyBytes) + " bytes");
  };
  if (expected > t.maxBodyBytes) return tooBig();

  Inflater inflater(response.decodedByWinHttp ? std::wstring()
                                              : TextHeader(request, WINHTTP_QUERY_CONTENT_ENCODING));
  std::string body;
  std::string chunk(1 << 16, '\0');
  while (!t.abandoned) {
    DWORD read = 0;
    if (!WinHttpReadData(request, chunk.data(), static_cast<DWORD>(chunk.size()), &read))
      return t.Finish(NetworkError(GetLastError()));
    if (read == 0) break;
    if (!inflater.Add(chunk.data(), read, body)) return t.Finish("the compressed answer is damaged");
    if (static_cast<std::int64_t>(body.size()) > t.maxBodyBytes) return tooBig();
    t.Post({Event::Kind::Progress, {}, static_cast<std::int64_t>(body.size())});
  }
  {
    const std::lock_guard guard(t.lock);
    t.body = std::move(body);
  }
  t.Finish({});
}

}  // namespace

FeedDownload::FeedDownload() : session_(std::make_shared<Session>()) {}

FeedDownload::~FeedDownload() { Disconnect(); }

void FeedDownload::SetObserver(Observer observer) { observer_ = std::move(observer); }
void FeedDownload::SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
void FeedDownload::SetMaxBodyBytes(std::int64_t bytes) { maxBodyBytes_ = bytes; }
bool FeedDownload::Busy() const { return current_ != nullptr; }

void FeedDownload::Disconnect() {
  if (!current_) return;
  current_->aborted = true;
  current_->abandoned = true;
  SetEvent(current_->wake);
}

DownloadResult FeedDownload::Get(const std::string& address) {
  Disconnect();
  DownloadResult result;
  const std::string url = Trimmed(address);
  const std::string scheme = LowerAscii(url.substr(0, url.find("://")));
  const auto status = [this](const std::string& text) {
    if (observer_.statusChanged) observer_.statusChanged(text);
  };
  const auto finishStatus = [&] {
    if (result.outcome == DownloadResult::Outcome::Ok) status("Done");
    if (result.outcome == DownloadResult::Outcome::Failed) status("Failed: " + result.error);
  };
  if (url.empty() || url.find("://") == std::string::npos ||
      (scheme != "http" && scheme != "https" && scheme != "file")) {
    result.error = url.empty() ? "no address" : "not a feed address: " + address;
    return result;
  }

  if (scheme == "file") {
    platform::FileRead file = platform::ReadWholeFile(FilePath(url));
    if (file.status != platform::FileRead::Status::Read) {
      result.error = "cannot read the file " + FilePath(url);
    } else if (static_cast<std::int64_t>(file.text.size()) > maxBodyBytes_) {
      result.error = "the feed is larger than " + std::to_string(maxBodyBytes_) + " bytes";
    } else {
      result.body = std::move(file.text);
      result.outcome = DownloadResult::Outcome::Ok;
    }
    finishStatus();
    return result;
  }

  if (!CrackedAddress(url) || !session_->handle.get()) {
    result.error = "not a feed address: " + address;
    return result;
  }
  auto transfer = std::make_shared<Transfer>();
  transfer->session = session_;
  transfer->timeout = timeout_;
  transfer->maxBodyBytes = maxBodyBytes_;
  current_ = transfer;
  std::thread(Fetch, transfer, url).detach();

  const auto deadline = Clock::now() + timeout_;
  bool started = false, timedOut = false, quitting = false;
  WPARAM quitCode = 0;
  const auto deliver = [&] {
    std::deque<Event> events;
    {
      const std::lock_guard guard(transfer->lock);
      events.swap(transfer->events);
    }
    for (const Event& event : events) {
      if (event.kind == Event::Kind::Status) status(event.text);
      if (event.kind == Event::Kind::Started) {
        started = true;
        if (observer_.transferStarted) observer_.transferStarted(event.bytes);
      }
      if (event.kind == Event::Kind::Progress && observer_.progress) observer_.progress(event.bytes);
    }
  };
  const auto finished = [&] {
    const std::lock_guard guard(transfer->lock);
    return transfer->finished;
  };

  while (!finished() && !transfer->aborted) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    MsgWaitForMultipleObjectsEx(1, &transfer->wake, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    deliver();
    MSG message;
    while (!quitting && !transfer->aborted && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitting = true;
        quitCode = message.wParam;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (quitting) break;
  }
  transfer->abandoned = true;
  deliver();

  if (started && observer_.transferEnded) observer_.transferEnded();
  {
    const std::lock_guard guard(transfer->lock);
    result.httpStatus = transfer->httpStatus;
    if (transfer->aborted) {
      result.outcome = DownloadResult::Outcome::Aborted;
      result.error = "aborted by a newer download";
    } else if (quitting) {
      result.outcome = DownloadResult::Outcome::Aborted;
      result.error = "the program is ending";
    } else if (timedOut) {
      result.error = "no complete answer within " + Seconds(timeout_) + " s";
    } else if (!transfer->error.empty()) {
      result.error = transfer->error;
    } else {
      result.body = std::move(transfer->body);
      result.outcome = DownloadResult::Outcome::Ok;
    }
  }
  // The loop that dispatches this thread's messages must see the quit too.
  if (quitting) PostQuitMessage(static_cast<int>(quitCode));
  finishStatus();
  if (current_ == transfer) current_ = nullptr;
  return result;
}

}  // namespace news
