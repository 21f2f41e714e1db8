/*
 * The worker's side of a download: Fetch sends the GET with blocking WinHTTP calls, follows
 * redirects itself and reads the final answer chunk by chunk through CompressedBody. It reports
 * through the shared Transfer, posting status, start and progress events on the way and ending
 * every path with Finish, which gets an error text, or an empty one on success. What Get reads
 * afterwards, the HTTP status and the body, is stored under the Transfer's lock before Finish is
 * called.
 */
#include "news/download/win32/http_fetch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "news/download/win32/compressed_body.h"
#include "news/download/win32/feed_address.h"

namespace news {
namespace {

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

// Asks twice: the first call has no buffer and is meant to fail with the size needed, while any
// other error, such as a missing header, gives an empty string. Sizes are in bytes, so a status of
// "200" comes back as 6 and the text is cut to 3 characters.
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

// Other 3xx codes, such as 304, count as the final answer.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct ClosedHandle {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, ClosedHandle>;

// Members are destroyed in reverse order, so the request is closed before the connection it was
// opened on.
struct Response {
  OwnedHandle connection;
  OwnedHandle request;
  bool decodedByWinHttp = false;
};

// Sends the GET for one address and waits for the answer's headers. Redirects are not
// followed here: the caller follows them, so that every system refuses the same ones.
bool Request(FeedDownload::Transfer& t, const HttpAddress& address, Response& response, DWORD& error) {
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
  // Left to itself WinHTTP would follow redirects internally, and Fetch would never see the 3xx
  // answer it has to judge.
  DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
  DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
  WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
  DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
  // Where the system does not know this option the call fails, and the result then decides two
  // things: whether this code asks for compression itself, and whether Fetch inflates the body.
  response.decodedByWinHttp =
      WinHttpSetOption(request, WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);
  // WinHTTP takes int milliseconds, so longer time-outs are clamped. The limit applies separately
  // to resolving, connecting, sending and receiving; the total is kept by Get.
  const int limit = static_cast<int>(std::min<std::int64_t>(t.timeout.count(), INT_MAX));
  WinHttpSetTimeouts(request, limit, limit, limit, limit);

  std::string headers = std::string("Accept: ") + feed_request::kAccept +
                        "\r\nContent-Type: " + feed_request::kContentType + "\r\n";
  // Asked for as Qt's download asks; decoded below where WinHTTP does not.
  if (!response.decodedByWinHttp) headers += "Accept-Encoding: gzip, deflate\r\n";
  const std::wstring wideHeaders = platform::Wide(headers);
  t.Post({Event::Kind::Status, "Connecting to " + platform::Narrow(address.host)});
  // A length of -1 lets WinHTTP count the terminated header text itself.
  if (!WinHttpSendRequest(request, wideHeaders.c_str(), static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0)) {
    // Read at once, before another call can overwrite the thread's last error.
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

}  // namespace

// Holds its own reference to the transfer, which keeps the transfer and its session alive after
// Get has returned.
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
    // A redirect that names no target is treated as the final answer.
    if (location.empty()) break;
    // `url` is the address of the current hop, so a relative location is read against the latest
    // address and not the first.
    const std::string next = ResolvedAddress(url, location);
    const std::string scheme = LowerAscii(next.substr(0, next.find("://")));
    if (scheme != "http" && scheme != "https")
      return t.Finish("a redirect to another protocol is not followed: " + next);
    // Compares with the hop being left, so a chain from http to https and back to http is refused
    // at its second step.
    if (address->secure && scheme == "http")
      return t.Finish("a redirect from https to http is not followed: " + next);
    // `redirects` counts those already followed: with a limit of 20, twenty are followed and the
    // next one fails.
    if (redirects == feed_request::kMaxRedirects) return t.Finish("too many redirects");
    t.Post({Event::Kind::Status, "Redirected to " + next});
    url = next;
  }
  HINTERNET request = response.request.get();
  {
    // Stored before the check for 400 and above, so that a failed result carries its status too.
    const std::lock_guard guard(t.lock);
    t.httpStatus = status;
  }
  if (status >= 400) {
    const std::string reason = platform::Narrow(TextHeader(request, WINHTTP_QUERY_STATUS_TEXT));
    return t.Finish(Trimmed("HTTP " + std::to_string(status) + " " + reason));
  }
  const std::string length = platform::Narrow(TextHeader(request, WINHTTP_QUERY_CONTENT_LENGTH));
  // A missing length counts as 0, which the observer takes as unknown.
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
  // Refuses an announced size above the cap before any of the body is read.
  if (expected > t.maxBodyBytes) return tooBig();

  // An empty encoding makes the inflater pass bytes through; naming gzip for a body WinHTTP has
  // already decoded would inflate it twice.
  CompressedBody inflater(response.decodedByWinHttp ? std::wstring()
                                              : TextHeader(request, WINHTTP_QUERY_CONTENT_ENCODING));
  std::string body;
  std::string chunk(1 << 16, '\0');
  // Leaving because of `abandoned` still hands over a partial body, but Get has by then settled on
  // an abort, a quit or a time-out and does not use it.
  while (!t.abandoned) {
    DWORD read = 0;
    if (!WinHttpReadData(request, chunk.data(), static_cast<DWORD>(chunk.size()), &read))
      return t.Finish(NetworkError(GetLastError()));
    // A successful read of zero bytes marks the end of the answer.
    if (read == 0) break;
    if (!inflater.Add(chunk.data(), read, body)) return t.Finish("the compressed answer is damaged");
    // Counts decoded bytes, so a small compressed answer that inflates past the cap is stopped as
    // well.
    if (static_cast<std::int64_t>(body.size()) > t.maxBodyBytes) return tooBig();
    t.Post({Event::Kind::Progress, {}, static_cast<std::int64_t>(body.size())});
  }
  {
    // The body is collected locally, so the lock is held only for this move. It has to be in place
    // before Finish, because Get takes it as soon as it sees the transfer finished.
    const std::lock_guard guard(t.lock);
    t.body = std::move(body);
  }
  t.Finish({});
}

}  // namespace news
