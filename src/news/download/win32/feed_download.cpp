#include "news/download/win32/feed_download.h"

#include <windows.h>
#include <winhttp.h>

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
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
    case ERROR_WINHTTP_REDIRECT_FAILED:
      return "a redirect to an address of another protocol is not followed";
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
  if (!WinHttpCrackUrl(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return std::nullopt;
  Address address;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.object.empty()) address.object = L"/";
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return address;
}

void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information,
                              DWORD length) {
  if (status != WINHTTP_CALLBACK_STATUS_REDIRECT || !context || !information) return;
  auto* transfer = reinterpret_cast<FeedDownload::Transfer*>(context);
  const std::wstring to(static_cast<const wchar_t*>(information), length);
  transfer->Post({Event::Kind::Status, "Redirected to " + platform::Narrow(to.c_str())});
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

// The worker: the whole request, reported to the transfer.
void Fetch(std::shared_ptr<FeedDownload::Transfer> transfer, Address address) {
  auto& t = *transfer;
  const Handle connection(WinHttpConnect(t.session->handle.get(), address.host.c_str(), address.port, 0));
  const Handle request(connection.get() ? WinHttpOpenRequest(connection.get(), L"GET", address.object.c_str(),
                                                              nullptr, WINHTTP_NO_REFERER,
                                                              WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                              address.secure ? WINHTTP_FLAG_SECURE : 0)
                                        : nullptr);
  if (!request.get()) return t.Finish(NetworkError(GetLastError()));

  DWORD redirects = feed_request::kMaxRedirects;
  WinHttpSetOption(request.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);
  // The default policy already refuses to go from https down to http.
  DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
  WinHttpSetOption(request.get(), WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);
  const int limit = static_cast<int>(std::min<std::int64_t>(t.timeout.count(), INT_MAX));
  WinHttpSetTimeouts(request.get(), limit, limit, limit, limit);
  DWORD_PTR context = reinterpret_cast<DWORD_PTR>(transfer.get());
  WinHttpSetOption(request.get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
  WinHttpSetStatusCallback(request.get(), OnRequestStatus, WINHTTP_CALLBACK_FLAG_REDIRECT, 0);

  const std::wstring headers = platform::Wide(std::string("Accept: ") + feed_request::kAccept +
                                              "\r\nContent-Type: " + feed_request::kContentType + "\r\n");
  t.Post({Event::Kind::Status, "Connecting to " + platform::Narrow(address.host)});
  if (!WinHttpSendRequest(request.get(), headers.c_str(), static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0))
    return t.Finish(NetworkError(GetLastError()));
  t.Post({Event::Kind::Status, "Request sent"});
  if (!WinHttpReceiveResponse(request.get(), nullptr)) return t.Finish(NetworkError(GetLastError()));

  const std::string status = platform::Narrow(TextHeader(request.get(), WINHTTP_QUERY_STATUS_CODE));
  {
    const std::lock_guard guard(t.lock);
    t.httpStatus = std::atoi(status.c_str());
  }
  if (t.httpStatus >= 400) {
    const std::string reason = platform::Narrow(TextHeader(request.get(), WINHTTP_QUERY_STATUS_TEXT));
    return t.Finish(Trimmed("HTTP " + status + " " + reason));
  }
  const std::string length = platform::Narrow(TextHeader(request.get(), WINHTTP_QUERY_CONTENT_LENGTH));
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

  std::string body;
  std::string chunk(1 << 16, '\0');
  while (!t.abandoned) {
    DWORD read = 0;
    if (!WinHttpReadData(request.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read))
      return t.Finish(NetworkError(GetLastError()));
    if (read == 0) break;
    body.append(chunk.data(), read);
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

  const auto cracked = CrackedAddress(url);
  if (!cracked || !session_->handle.get()) {
    result.error = "not a feed address: " + address;
    return result;
  }
  auto transfer = std::make_shared<Transfer>();
  transfer->session = session_;
  transfer->timeout = timeout_;
  transfer->maxBodyBytes = maxBodyBytes_;
  current_ = transfer;
  std::thread(Fetch, transfer, *cracked).detach();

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
