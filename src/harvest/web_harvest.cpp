/*
 * Owns the single harvest window and feeds it the web pages taken out of the picture list. For
 * each page, a start first collects the pictures recorded in earlier runs and then queues the
 * page, which the window's timer loads later. The window reports new pictures through WakeRunner,
 * so both are dropped together at shutdown.
 */
#include "harvest/web_harvest.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "harvest/harvest_rules.h"
#include "harvest/url_cache.h"
#include "harvest/web_image_form.h"
#include "platform/key_state.h"
#include "platform/random.h"

namespace harvest {
namespace {

TWebImageForm* theForm = nullptr;
// Wakes the runner that queued the pages when pictures arrive.
std::function<void()> WakeRunner;

constexpr int kVkShift = 0x10;
constexpr int kVkEscape = 0x1B;

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

std::string UrlCacheFile(const core::Runtime& rt, const std::string& url) {
  return UrlCache(rt.DataFolder + "urlcache/").FileOf(url);
}

TWebImageForm* WebImageForm() { return theForm; }

void LoadCachedWebImages(core::Runtime& rt, const std::string& pageUrl, std::vector<std::string>& found) {
  const auto key = rt.Registry.OpenKey(platform::Hive::CurrentUser, HttpImagesKey(pageUrl));
  if (!key) return;
  // The value names are the file paths, and the stored data is not used. The error code overloads
  // make a vanished file a skipped entry instead of an exception.
  for (const auto& [name, value] : key->Values()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    const auto size = std::filesystem::file_size(name, ec);
    if (ec || !LargeEnough(size, rt.SaverSetting.WebImageMinSize)) continue;
    if (Contains(rt.SaverSetting.PictureList, name) || Contains(found, name)) continue;
    found.push_back(name);
  }
}

void PrepareHarvestWindow(core::Runtime& rt) {
  if (!theForm) {
    theForm = new TWebImageForm(rt);
    // WakeRunner is read at each call, so a window that outlives one runner wakes the latest one.
    theForm->PicturesAdded = [] {
      if (WakeRunner) WakeRunner();
    };
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, theForm, [] { ShutDownWebHarvest(); });
  }
  theForm->Prepare(platform::IsKeyDown(kVkShift) || platform::IsKeyDown(kVkEscape));
}

void QueueWebPage(core::Runtime& rt, const std::string& url) {
  PrepareHarvestWindow(rt);
  theForm->PageQueue.push_back(url);
  // Starting a running timer restarts its interval, so pages queued in one burst delay the first
  // tick until the burst is over.
  theForm->Timer1->start();
}

void StartWebHarvest(core::Runtime& rt, const HarvestRunner& runner) {
  auto& list = rt.SaverSetting.PictureList;
  std::vector<std::string> found;
  const auto pages = TakeWebEntries(list, [&rt](const std::string& url) { return UrlCacheFile(rt, url); });
  if (!pages.empty() && rt.RunMode != core::rmPreview) {
    for (const auto& page : PageOrder(pages, rt.SaverSetting.ImageSequence, platform::random::Random)) {
      LoadCachedWebImages(rt, page, found);
      QueueWebPage(rt, page);
    }
    if (runner.ShowNotice) runner.ShowNotice();
    WakeRunner = runner.WakeRunner;
  }
  // Found files join the list only here, which is why LoadCachedWebImages checks both lists for
  // duplicates.
  RemoveBlankEntries(list);
  list.insert(list.end(), found.begin(), found.end());
}

void ClearWebPageQueue() {
  if (theForm) theForm->PageQueue.clear();
}

void ShutDownWebHarvest() {
  delete theForm;
  theForm = nullptr;
  WakeRunner = nullptr;
}

}  // namespace harvest
