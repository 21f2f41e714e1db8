/*
 * Turns the saver's banner settings into a display plan and a clickable address.
 */
#include "settingsui/banner.h"

#include "core/media_entries.h"

namespace settingsui {

BannerPlan PlanBanner(core::Runtime& rt) {
  const auto& s = rt.SaverSetting;
  BannerPlan plan;
  std::string picture = s.Build_BannerImage;
  // The picture is resolved even when the banner is switched off; either failure returns the empty
  // plan.
  if (!core::ResolveMediaEntry(rt, picture) || !s.Build_UseBanner) return plan;
  plan.picturePath = picture;
  plan.inFront = s.Build_HideTitle;
  plan.hint = s.Build_BannerTips;
  plan.handCursor = !s.Build_BannerURL.empty();
  return plan;
}

std::string BannerAddress(const std::string& url) {
  if (url.empty() || url.find("://") != std::string::npos) return url;
  return "http://" + url;
}

}  // namespace settingsui
