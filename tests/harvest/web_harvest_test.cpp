// The harvester against pages of a real local web server, with a real browser.
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "harvest/web_image_form.h"
#include "harvest_fixtures.h"
#include "show/qt/main_thread.h"
#include "show/slideshow.h"
#include "show/qt/window_surface.h"

namespace {

// Stands for the runner that the harvest wakes when pictures arrive.
struct Waker {
  // The returned hook holds this object's address, so a Waker must stay in place for as long as
  // the harvest may call it.
  std::function<void()> Wake() {
    return [this] { ++wakes; };
  }
  bool Woken() const { return wakes > 0; }
  int wakes = 0;
};

// The show's window, for a runner that needs none.
struct NoWindow : show::ShowWindow {
  bool Visible() const override { return true; }
  void ShowPanel(const std::string&) override {}
  void HidePanel() override {}
  void ShowMessage(const std::string&) override {}
};

namespace fs = std::filesystem;
using namespace harvest_test;

constexpr std::uint32_t kRed = 0xD02020;

// Every file of the cache folder is the index or a file the index names: nothing half-written.
void ExpectOnlyIndexedFiles(HarvestFixture& f, const std::vector<std::string>& urls) {
  // The check runs one way: a file on disk that no given address accounts for fails, while an
  // address without a cached file is merely skipped.
  std::set<std::string> named = {f.rt->DataFolder + "urlcache/index"};
  for (const auto& url : urls)
    if (!f.Cached(url).empty()) named.insert(f.Cached(url));
  for (const auto& entry : fs::directory_iterator(f.rt->DataFolder + "urlcache/"))
    EXPECT_TRUE(named.count(entry.path().string())) << entry.path();
}

// Each recorded picture is a value named by its file path with the number 1 as data, under a key
// ending in the page's entry text. A missing key gives an empty list, the same as a key without
// values.
std::vector<std::string> RecordedFor(HarvestFixture& f, const std::string& page) {
  std::vector<std::string> names;
  const auto key = f.rt->Registry.OpenKey(platform::Hive::CurrentUser, "\\Software\\Quillant\\HttpImages\\" + page);
  if (!key) return names;
  for (const auto& [name, value] : key->Values()) {
    EXPECT_EQ(value, platform::RegistryValue::Dword(1)) << name;
    names.push_back(name);
  }
  return names;
}

TEST(WebHarvest, StaticPageYieldsItsLargePicturesOnceAndASecondRunHasThemAtOnce) {
  HarvestFixture f;
  auto& s = f.server;
  // The tags large.bmp and /large.bmp resolve to one address, which tests that a picture named
  // twice is taken once. The others cover both sides of the size limit, a wrong type, a missing
  // file and an inline picture.
  s.Serve("/static.html", Html("<html><body><img src='small.bmp'><img src='edge.bmp'>"
                               "<img src='large.bmp'><img src='/large.bmp'><img src='html.jpg'>"
                               "<img src='missing.jpg'><img src='data:image/gif;base64,R0lGODlhAQABAAAAACw='>"
                               "</body></html>"));
  // Zero padding sets the file size to the byte: 20480 is exactly 20 KB, and the next picture is
  // one byte more. The large one needs no padding, as 120 x 100 pixels at 3 bytes are already
  // 36000.
  s.Serve("/small.bmp", Bmp(PaddedBmp(40, 30, kRed, 20480)));
  s.Serve("/edge.bmp", Bmp(PaddedBmp(40, 30, kRed, 20481)));
  s.Serve("/large.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  s.Serve("/html.jpg", {"text/html", QByteArray("<html><body>an error page, long enough to sniff</body></html>")});
  const std::string page = s.Url("/static.html");
  const std::string local = f.tree.Write("saver/local.png", "x");
  f.Pictures() = {local, page};

  Waker picture;
  bool notice = false;
  // The notice hook must run inside this call, since the flag is checked before any event is
  // processed.
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), [&] { notice = true; }});
  EXPECT_TRUE(notice);
  EXPECT_EQ(f.Pictures(), std::vector<std::string>{local}) << "the page left the list";
  ASSERT_NE(harvest::WebImageForm(), nullptr);

  // Three entries are the local picture plus edge.bmp and large.bmp.
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 3; }));
  const std::string edge = f.Cached(s.Url("/edge.bmp")), large = f.Cached(s.Url("/large.bmp"));
  ASSERT_FALSE(edge.empty());
  ASSERT_FALSE(large.empty());
  EXPECT_TRUE(Contains(f.Pictures(), edge)) << "20481 bytes is above the 20 KB threshold";
  EXPECT_TRUE(Contains(f.Pictures(), large));
  // The browser asks for every picture, the cache once more for each it lacks.
  EXPECT_TRUE(WaitFor([&] { return s.CountOf("/missing.jpg") == 2 && s.CountOf("/html.jpg") == 2; }));
  ASSERT_TRUE(WaitFor([&] { return !f.Cached(s.Url("/small.bmp")).empty(); })) << "downloaded";
  // The condition is never true, so this just runs the event loop for half a second and gives a
  // wrongly accepted picture time to reach the list before the checks below.
  WaitFor([] { return false; }, 500);
  EXPECT_FALSE(Contains(f.Pictures(), f.Cached(s.Url("/small.bmp")))) << "20480 bytes is not above it";
  EXPECT_TRUE(picture.Woken()) << "the waiting runner is woken";
  EXPECT_EQ(f.Cached(s.Url("/html.jpg")), "") << "an error page is no picture";
  EXPECT_EQ(s.CountOf("/large.bmp"), 2) << "once by the browser, once into the cache";
  // The loop sees the browser's request and the cache's own one, so both must name the page as
  // referrer.
  for (const auto& [request, referrer] : s.Requests()) {
    if (request == "GET /edge.bmp") { EXPECT_EQ(referrer, page); }
  }
  auto recorded = RecordedFor(f, page);
  // Both sides are sorted because the order in which pictures arrive or are listed by the registry
  // is not part of what is tested.
  std::sort(recorded.begin(), recorded.end());
  auto expected = std::vector<std::string>{edge, large};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(recorded, expected);
  ExpectOnlyIndexedFiles(f, {s.Url("/small.bmp"), s.Url("/edge.bmp"), s.Url("/large.bmp")});

  // The next run has the recorded pictures before the page is loaded again.
  f.Restart();
  // The restart built a new runtime, so the page is put into its list again by hand.
  f.Pictures() = {page};
  Waker again;
  harvest::StartWebHarvest(*f.rt, {again.Wake(), {}});
  auto now = f.Pictures();
  std::sort(now.begin(), now.end());
  // There is no wait between the start and this comparison, so the files must come from the
  // earlier run's record and not from a new download.
  EXPECT_EQ(now, expected);
}

TEST(WebHarvest, PicturesInsertedByScriptAfterLoadAreHarvested) {
  HarvestFixture f;
  // The picture is added 800 ms after the load event, so a harvester that read the images once at
  // completion would miss it.
  f.server.Serve("/late.html", Html(
      "<html><body><p>text</p><script>window.onload=function(){setTimeout(function(){"
      "var i=document.createElement('img');i.src='late.bmp';document.body.appendChild(i);},800);};"
      "</script></body></html>"));
  f.server.Serve("/late.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  f.Pictures() = {f.server.Url("/late.html")};
  Waker picture;
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), {}});
  // Starting the harvest takes the page out of the list, so a size of 1 here means that a
  // harvested picture has come in.
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 1; }));
  EXPECT_EQ(f.Pictures()[0], f.Cached(f.server.Url("/late.bmp")));
}

TEST(WebHarvest, AlertsAndPopUpsNeitherOpenNorStopThePage) {
  HarvestFixture f;
  // The dialogs come before the image tag and repeat every 50 ms. One that waited for an answer
  // would hold up the script and with it the page.
  f.server.Serve("/noisy.html", Html(
      "<html><body><script>alert('one');confirm('two');window.open('popup.html');"
      "setInterval(function(){alert('again');window.open('popup.html');},50);</script>"
      "<img src='pic.bmp'></body></html>"));
  f.server.Serve("/popup.html", Html("<html><body>pop-up</body></html>"));
  f.server.Serve("/pic.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  f.Pictures() = {f.server.Url("/noisy.html")};
  Waker picture;
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), {}});
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 1; }));
  EXPECT_EQ(harvest::WebImageForm()->State.browserTag, 2) << "the page completed";
  EXPECT_EQ(f.server.CountOf("/popup.html"), 0);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << "no window appeared";
}

TEST(WebHarvest, PageThatNeverCompletesIsGivenUpForTheNext) {
  HarvestFixture f;
  // With no announced length given, the server promises 100000 bytes more than it sends, so the
  // page stays unfinished.
  f.server.Serve("/hang.html", {"text/html", "<html><body><p>loading for ever", 200, true});
  f.server.Serve("/after.html", Html("<html><body><img src='after.bmp'></body></html>"));
  f.server.Serve("/after.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  f.Pictures() = {f.server.Url("/hang.html"), f.server.Url("/after.html")};
  Waker picture;
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), {}});
  ASSERT_TRUE(WaitFor([&] { return f.server.CountOf("/hang.html") == 1; }));
  // While the first page loads, the second waits.
  WaitFor([] { return false; }, 3000);
  // Three seconds are far below the limit for giving a page up, so a request for the second page
  // by now would mean that two were loading at once.
  EXPECT_EQ(f.server.CountOf("/after.html"), 0);
  // A value of 1 marks a page under way and 2 a completed one; here it must still be 1.
  EXPECT_EQ(harvest::WebImageForm()->State.browserTag, 1);
  // At the 200-tick mark (about 20 seconds) the next page starts.
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 1; }, 90000));
  EXPECT_EQ(f.Pictures()[0], f.Cached(f.server.Url("/after.bmp")));
}

TEST(WebHarvest, DirectPictureAddressIsCachedAndReplacedByItsFileNextRun) {
  HarvestFixture f;
  f.server.Serve("/direct.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  const std::string address = f.server.Url("/direct.bmp");
  // The prefix belongs to the list entry only: the server is asked for, and the cache is keyed by,
  // the bare address.
  f.Pictures() = {"(URL) " + address};
  Waker picture;
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), {}});
  EXPECT_TRUE(f.Pictures().empty());
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 1; }));
  EXPECT_EQ(f.Pictures()[0], f.Cached(address));
  // The key is looked up under the whole entry, prefix included, as that is the text the list
  // held.
  EXPECT_TRUE(RecordedFor(f, "(URL) " + address).empty()) << "a picture address records nothing";

  f.Restart();
  // This run names the address without the prefix and must still find the file cached under the
  // prefixed entry.
  f.Pictures() = {address};
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), {}});
  EXPECT_EQ(f.Pictures(), std::vector<std::string>{f.Cached(address)});
  // The restart had shut the earlier harvest down, so a null form shows that this start created
  // none.
  EXPECT_EQ(harvest::WebImageForm(), nullptr) << "nothing left to load";
}

TEST(WebHarvest, PreviewDropsWebEntriesWithoutLoading) {
  HarvestFixture f;
  const std::string local = f.tree.Write("saver/local.png", "x");
  // The mode has to be set before StartWebHarvest, which is the call expected to act on it.
  f.rt->RunMode = core::rmPreview;
  f.Pictures() = {f.server.Url("/page.html"), local, f.server.Url("/a.jpg")};
  Waker picture;
  bool notice = false;
  harvest::StartWebHarvest(*f.rt, {picture.Wake(), [&] { notice = true; }});
  EXPECT_EQ(f.Pictures(), std::vector<std::string>{local});
  EXPECT_EQ(harvest::WebImageForm(), nullptr);
  EXPECT_FALSE(notice);
  // Requests arrive only while events are processed, so the loop runs for a while before the
  // server's log is expected to be empty.
  WaitFor([] { return false; }, 500);
  EXPECT_TRUE(f.server.Requests().empty());
}

TEST(WebHarvest, OnlyTheFirstRunnerQueuesAndIsWoken) {
  HarvestFixture f;
  f.server.Serve("/p.html", Html("<html><body><img src='p.bmp'></body></html>"));
  f.server.Serve("/p.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  f.Pictures() = {f.server.Url("/p.html")};
  Waker first, cover;
  int notices = 0;
  harvest::StartWebHarvest(*f.rt, {first.Wake(), [&] { ++notices; }});
  // The first call has already taken the page out of the shared list, and its harvest is still
  // running. This second call must neither show the notice again nor replace the hook that gets
  // woken.
  harvest::StartWebHarvest(*f.rt, {cover.Wake(), [&] { ++notices; }});
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(WaitFor([&] { return f.Pictures().size() == 1; }));
  EXPECT_TRUE(first.Woken());
  EXPECT_FALSE(cover.Woken());
  EXPECT_EQ(f.server.CountOf("/p.html"), 1);
}

TEST(WebHarvest, AllWebShowWaitsThenShowsTheFirstHarvestedPicture) {
  HarvestFixture f("[Set]\nWebImageMinSize=20\nImageSequence=0\nImageInterval=1\nEffectSpeed2=1\n");
  f.server.Serve("/only.html", Html("<html><body><img src='only.bmp'></body></html>"));
  f.server.Serve("/only.bmp", Bmp(PaddedBmp(120, 100, kRed)));
  f.Pictures() = {f.server.Url("/only.html")};
  QWidget host;
  host.resize(320, 240);
  NoWindow window;
  show::Slideshow slides(*f.rt, std::make_shared<show::QtMainThread>(), window);
  // The show hands over its own hook type, so this passes the two callbacks on under the harvest's
  // type. Waking the runner through WakeRunner is what ends the stall checked below.
  slides.Companions.StartWebHarvest = [&](const show::HarvestHooks& hooks) {
    harvest::StartWebHarvest(*f.rt, {hooks.WakeRunner, hooks.ShowNotice});
  };
  slides.Open({}, [&] { return show::SurfaceFillingWindow(host); });
  auto& runner = *slides.MainRunner;
  // The first tick is made by hand: it starts the harvest, which empties the list and leaves the
  // runner with nothing to show.
  runner.TimerTick();
  EXPECT_TRUE(runner.WebHarvestStarted);
  EXPECT_TRUE(f.Pictures().empty());
  EXPECT_FALSE(runner.PictureTimer->IsActive()) << "stalled on an empty list";
  EXPECT_TRUE(runner.CurrentFile.empty());
  // The test does not tick again. The runner's timer is stopped, so it has to be set going by the
  // arriving picture.
  ASSERT_TRUE(WaitFor([&] { return !runner.CurrentFile.empty(); }));
  EXPECT_EQ(runner.CurrentFile, f.Cached(f.server.Url("/only.bmp")));
}

}  // namespace
