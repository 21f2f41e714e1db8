// Filling the address cache from a real local server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "harvest/cache_downloads.h"
#include "harvest_fixtures.h"

namespace {

using namespace harvest_test;

// Five fetches go out at once and the test then runs the event loop until each distinct address
// has reported once. Only after that are the server's request count and the cache folder looked
// at.
TEST(CacheDownloads, OnlyWholePicturesWithinTheCapAreKeptAndNothingHalfWrittenRemains) {
  testing_support::TempTree tree;
  LocalHttpServer server;
  const std::string picture = PaddedBmp(50, 40, 0x123456);
  // Announces several hundred megabytes, sends a picture's first part, then waits.
  server.Serve("/huge.bmp", {"image/bmp", QByteArray::fromStdString(picture), 200, true, 400LL * 1024 * 1024});
  // The address ends in .jpg while the type and body are HTML, so a cache that went by the address
  // alone would keep it and fail here.
  server.Serve("/page.jpg", {"text/html", "<html><body>no picture here, only an error page</body></html>"});
  server.Serve("/ok.bmp", Bmp(picture));
  harvest::UrlCache cache(tree.Path("cache/"));
  harvest::CacheDownloads downloads(cache, nullptr);
  std::map<std::string, bool> finished;
  // Results are keyed by address, so five Fetch calls over four distinct addresses give four
  // entries, the number waited for below.
  downloads.Finished = [&](const std::string& url, bool stored) { finished[url] = stored; };
  for (const char* path : {"/huge.bmp", "/page.jpg", "/ok.bmp", "/missing.bmp", "/ok.bmp"})
    downloads.Fetch(server.Url(path), "");
  // Well before the transfer timeout (30 s): the oversized one is dropped at its headers.
  ASSERT_TRUE(WaitFor([&] { return finished.size() == 4; }, 20000));
  EXPECT_FALSE(finished[server.Url("/huge.bmp")]);
  EXPECT_FALSE(finished[server.Url("/page.jpg")]);
  EXPECT_FALSE(finished[server.Url("/missing.bmp")]);
  EXPECT_TRUE(finished[server.Url("/ok.bmp")]);
  EXPECT_EQ(server.CountOf("/ok.bmp"), 1) << "an address under way is not fetched twice";

  const std::string kept = cache.FileOf(server.Url("/ok.bmp"));
  EXPECT_EQ(testing_support::ReadFile(kept), picture);
  EXPECT_EQ(kept.substr(kept.size() - 4), ".bmp") << "named for its format";
  // Comparing the whole set of names catches leftovers too: a partial file of the oversized
  // picture would appear as a third name.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(tree.Path("cache/")))
    files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"index", std::filesystem::path(kept).filename().string()}));
}

}  // namespace
