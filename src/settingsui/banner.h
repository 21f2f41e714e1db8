#pragma once
#include <string>

#include "core/runtime.h"

namespace settingsui {

// The banner over the title area, as far as it can be decided without loading the picture.
struct BannerPlan {
  std::string picturePath;  // empty: no banner
  bool inFront = false;     // covers the title and the contact labels
  std::string hint;
  bool handCursor = false;  // a click opens an address
};

// Resolves the banner picture (extracting it from the package when needed).
BannerPlan PlanBanner(core::Runtime& rt);

// The address a banner click opens: "http://" is put in front of an address without a scheme.
// Empty when the saver names none.
std::string BannerAddress(const std::string& url);

}  // namespace settingsui
