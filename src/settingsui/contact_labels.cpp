#include "settingsui/contact_labels.h"

#include "core/display_text.h"
#include "core/text_helpers.h"

namespace settingsui {

ContactLabels DecideContactLabels(const std::string& author, const std::string& website,
                                  const std::string& email) {
  ContactLabels labels;
  labels.authorText = author;
  labels.websiteText = website;
  labels.websiteHint = website;
  // The label shows the address without its scheme (at most 100 characters, not bytes, where
  // it is UTF-8: a cut inside one would turn the label into Windows-1252); the hint keeps the
  // full address for the click.
  if (core::StartsWith(core::LowerAscii(website), "http://")) {
    const std::string address = website.substr(7);
    labels.websiteText = core::IsValidUtf8(address) ? std::string(core::FirstCodePoints(address, 100))
                                                    : address.substr(0, 100);
  }

  if (!email.empty() && !website.empty()) {
    labels.authorIsLink = true;
    labels.authorHint = "mailto:" + email;
  } else if (!email.empty()) {
    labels.websiteHint = "mailto:" + email;
    labels.websiteText = email;
  } else if (website.empty()) {
    labels.authorOnWebsiteLine = true;
  }
  return labels;
}

}  // namespace settingsui
