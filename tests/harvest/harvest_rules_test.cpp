// The harvest's decisions and its cache, without a browser.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/test_support.h"
#include "harvest/harvest_rules.h"
#include "harvest/url_cache.h"

namespace {

using namespace harvest;

// TakeWebEntries works on the list in place and returns what still has to be loaded, in list
// order. An address with a usable cached file stays in the list as that file's path, and local
// paths are untouched.
TEST(HarvestRules, WebEntriesLeaveTheListAndCachedPictureAddressesBecomeTheirFiles) {
  testing_support::TempTree tree;
  const std::string cached = tree.Write("cache/abc.jpg", "x");
  std::vector<std::string> list = {"/pics/a.jpg",
                                   "http://h/cached.jpg",
                                   "http://h/page.html",
                                   "(URL) http://h/q?a**1",
                                   "http://h/uncached.png",
                                   "http://h/gone.jpg"};
  // The lookup gives three kinds of answer: a file that exists, a path whose file is missing, and
  // an empty string for an unknown address. The last two have the same effect, so a deleted cache
  // file leads to a new load.
  const auto pages = TakeWebEntries(list, [&](const std::string& url) {
    if (url == "http://h/cached.jpg") return cached;
    if (url == "http://h/gone.jpg") return tree.Path("cache/deleted.jpg");  // indexed, file gone
    return std::string();
  });
  EXPECT_EQ(pages, (std::vector<std::string>{"http://h/page.html", "(URL) http://h/q?a**1",
                                             "http://h/uncached.png", "http://h/gone.jpg"}));
  // The list is compared only after blanks are removed, so the test does not fix what
  // TakeWebEntries leaves in the place of a taken entry.
  RemoveBlankEntries(list);
  EXPECT_EQ(list, (std::vector<std::string>{"/pics/a.jpg", cached}));
  // The prefix is dropped and ** is turned into =, so q?a**1 becomes q?a=1. The returned pages
  // above still carry the raw spelling.
  EXPECT_EQ(WebAddressOf("(URL) http://h/q?a**1"), "http://h/q?a=1");
}

// The drawing function gets the number of pages remaining and returns an index below it. With n -
// 1 over three pages it returns 2, 1, 0, which picks c, b, a.
TEST(HarvestRules, PagesInListOrderOrDrawnAtRandom) {
  const std::vector<std::string> pages = {"a", "b", "c"};
  EXPECT_EQ(PageOrder(pages, 0, [](int) { return 0; }), pages);
  // Always drawing the last remaining one reverses the list; every page comes exactly once.
  EXPECT_EQ(PageOrder(pages, 1, [](int n) { return n - 1; }), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(PageOrder(pages, 2, [](int) { return 0; }), pages);
}

TEST(HarvestRules, SizeThresholdIsStrictlyGreater) {
  struct Case { std::uintmax_t bytes; int minSize; bool taken; };
  // The minimum counts in units of 1024 bytes: 20 gives 20480, so 20480 is refused and 20481
  // taken. A minimum of 0 still refuses an empty file, because 0 is not greater than 0.
  for (const Case& c : {Case{20480, 20, false}, Case{20481, 20, true}, Case{0, 0, false},
                        Case{1, 0, true}, Case{1024 * 1024, 1024, false}}) {
    EXPECT_EQ(LargeEnough(c.bytes, c.minSize), c.taken) << c.bytes << " bytes, " << c.minSize << " KB";
  }
}

TEST(HarvestRules, ImageListKeepsDocumentOrderOnceEachWithoutResAddresses) {
  // A repeated address keeps its first position. The comparison is case-sensitive, so b.jpg and
  // B.jpg are two pictures.
  EXPECT_EQ(UniqueImageAddresses({"http://h/b.jpg", "", "res://ieframe.dll/x.gif", "http://h/a.jpg",
                                  "http://h/b.jpg", "http://h/B.jpg"}),
            (std::vector<std::string>{"http://h/b.jpg", "http://h/a.jpg", "http://h/B.jpg"}));
}

TEST(HarvestRules, OnlyHttpHttpsAndFileAreNavigatedOrDownloaded) {
  testing_support::TempTree tree;
  const std::string folder = tree.Path("home") + "/";
  struct Case { std::string address; std::optional<std::string> target; };
  // The scheme is matched without regard to case but the address comes back as spelled. A plain
  // local path passes unchanged, while one starting with two slashes is refused.
  for (const Case& c : {Case{"http://h/p.html", "http://h/p.html"}, Case{"HTTPS://h/p", "HTTPS://h/p"},
                        Case{"file:///tmp/p.html", "file:///tmp/p.html"}, Case{folder, folder},
                        Case{"", std::nullopt}, Case{"ftp://h/p", std::nullopt},
                        Case{"javascript://x", std::nullopt}, Case{"//h/p", std::nullopt},
                        Case{"data://text/html,x", std::nullopt}}) {
    EXPECT_EQ(NavigationAddress(c.address), c.target) << c.address;
  }
  // The picture's address comes first, the page's second. A file picture is accepted from a file
  // page and refused from an http page.
  EXPECT_TRUE(MayDownload("http://h/a.jpg", "http://h/p"));
  EXPECT_TRUE(MayDownload("https://h/a.jpg", "file:///p.html"));
  EXPECT_TRUE(MayDownload("file:///pics/a.jpg", "file:///p.html"));
  EXPECT_FALSE(MayDownload("file:///home/me/secret.jpg", "http://h/p")) << "a web page names a local file";
  EXPECT_FALSE(MayDownload("data:image/png;base64,AAAA", "http://h/p"));
}

TEST(HarvestRules, DownloadsAreTakenByTheirFirstBytes) {
  struct Case { std::string head; std::string ext; };
  // The BMP and WebP heads contain zero bytes, so they are built with an explicit length; without
  // it the string would end at the first zero.
  for (const Case& c : {Case{"\xFF\xD8\xFF\xE0rest", ".jpg"}, Case{"\x89PNG\r\n\x1A\nrest", ".png"},
                        Case{"GIF89a....", ".gif"}, Case{std::string("BM6\x0C\0\0\0\0\0\0\x36\0\0\0", 14), ".bmp"},
                        Case{std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), ".webp"}, Case{"<html><body>", ""},
                        Case{"BM", ""}, Case{"", ""}}) {
    EXPECT_EQ(PictureExtensionOf(c.head), c.ext) << c.head;
  }
}

TEST(HarvestRules, PagesStartWhenIdleOrDoneAndAreGivenUpEvery200Ticks) {
  PageTimerState s;
  EXPECT_FALSE(Timer1Step(s, true)) << "nothing while the queue is empty";
  EXPECT_EQ(s.timerTag, 0);
  EXPECT_TRUE(Timer1Step(s, false));
  EXPECT_EQ(s.browserTag, 1);
  // The count starts at 1 for the call that started the page. Then 199 calls return false, which
  // makes 200, and the next call returns true and ends the loop.
  int ticks = 1;
  while (!Timer1Step(s, false)) ++ticks;
  EXPECT_EQ(ticks, 200) << "a page that never completes is given up at the 201st tick";
  s.browserTag = 2;  // the page completed: the next one starts at the next tick
  EXPECT_TRUE(Timer1Step(s, false));
}

TEST(UrlCache, ExactAddressesFilesInsideTheFolderAndAnIndexThatSurvives) {
  testing_support::TempTree tree;
  const std::string folder = tree.Path("data/urlcache/");
  {
    UrlCache cache(folder);
    EXPECT_EQ(cache.FileOf("http://h/a.jpg"), "");
    for (const std::string url : {"http://h/a.jpg", "http://h/../../../etc/x.jpg?/..\\..", "http://h/A.jpg"}) {
      // Both the address and the extension try to climb out of the folder, so PathFor must
      // neutralise each of them for the parent check to hold.
      const std::string path = cache.PathFor(url, ".jp/../g");
      EXPECT_EQ(std::filesystem::path(path).parent_path().string() + "/", folder) << url;
      // Write takes a path relative to the tree, so the tree's own root is cut off the front
      // first.
      tree.Write(path.substr(tree.Path("").size()), "bytes");
      EXPECT_TRUE(cache.Record(url, path));
    }
    EXPECT_FALSE(cache.Record("http://h/line\nbreak.jpg", cache.PathFor("x", ".jpg")));
    EXPECT_FALSE(cache.Record("http://h/b.jpg", "/etc/passwd")) << "only files of the folder";
  }
  // The first cache object is gone by now, so what this one knows must come from the index on
  // disk.
  UrlCache reopened(folder);
  EXPECT_NE(reopened.FileOf("http://h/a.jpg"), "");
  EXPECT_NE(reopened.FileOf("http://h/a.jpg"), reopened.FileOf("http://h/A.jpg")) << "case-sensitive";
  EXPECT_EQ(reopened.FileOf("http://h/a.JPG"), "");
  EXPECT_EQ(reopened.FileOf("http://h/b.jpg"), "");
}

}  // namespace
