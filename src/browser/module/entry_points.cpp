// The module's only exports (see exports.map), named as the program looks them up.
#include <string_view>

#include "browser/module/harvest_view.h"
#include "browser/module/news_view.h"

extern "C" {

browser::HarvestView* OrvaneCreateHarvestView_1(QWidget* parent) { return browser::NewHarvestView(parent); }
browser::BrowserView* OrvaneCreateNewsView_1(QWidget* parent) { return browser::NewNewsView(parent); }

}  // extern "C"

static_assert(std::string_view(browser::kHarvestViewEntry) == "OrvaneCreateHarvestView_1");
static_assert(std::string_view(browser::kNewsViewEntry) == "OrvaneCreateNewsView_1");
[[maybe_unused]] constexpr browser::HarvestViewFactory kHarvestEntry = &OrvaneCreateHarvestView_1;
[[maybe_unused]] constexpr browser::NewsViewFactory kNewsEntry = &OrvaneCreateNewsView_1;
