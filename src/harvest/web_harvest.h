#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/runtime.h"

namespace harvest {

class TWebImageForm;

// What the harvest needs of the runner that starts it.
struct HarvestRunner {
  std::function<void()> WakeRunner;  // harvested pictures arrived (empty: nobody waits)
  std::function<void()> ShowNotice;  // shows "Downloading images...." (empty: no show window)
};

// Called once per runner from its first tick: takes the web entries out of the picture list,
// replaces cached picture addresses by their files, adds the pictures recorded for each page
// in earlier runs, and queues the rest for the harvest window (not in preview mode, where web
// entries are simply dropped).
void StartWebHarvest(core::Runtime& rt, const HarvestRunner& runner);

// Appends the recorded, still existing and large enough pictures of a page to `found`, unless
// the picture list or `found` already has them.
void LoadCachedWebImages(core::Runtime& rt, const std::string& pageUrl, std::vector<std::string>& found);

void QueueWebPage(core::Runtime& rt, const std::string& url);
void PrepareHarvestWindow(core::Runtime& rt);

// The cached file of exactly this address, "" when the cache has none.
std::string UrlCacheFile(const core::Runtime& rt, const std::string& url);

// The one harvest window; nullptr until a page is queued.
TWebImageForm* WebImageForm();

// The show closes: no further page is started.
void ClearWebPageQueue();

// Frees the harvest window (the browser must go before the application does).
void ShutDownWebHarvest();

}  // namespace harvest
