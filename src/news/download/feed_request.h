#pragma once
#include <chrono>
#include <cstdint>

// What a feed download sends and how long and how much it takes, the same on every system.
namespace news::feed_request {

// A download that sees no end within this time fails, so that a server that accepts and never
// answers cannot leave the news dark for the rest of the run.
inline constexpr std::chrono::milliseconds kDefaultTimeout{60'000};
inline constexpr std::int64_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
inline constexpr int kMaxRedirects = 20;

// The request headers of the documents.
inline constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr const char* kAccept = "text/html, */*";
inline constexpr const char* kContentType = "text/html";

}  // namespace news::feed_request
