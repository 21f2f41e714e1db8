#include "settingsui/contact_labels.h"

#include "core/display_text.h"
#include "core/text_helpers.h"

namespace settingsui {
namespace {

// Characters, not bytes, where the text is UTF-8: a cut inside one would make the rest of the
// label read as Windows-1252.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  if (!core::IsValidUtf8(text)) return text.substr(0, count);
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace

ContactLabels DecideContactLabels(const std::string& author, const std::string& website,
                                  const std::string& email) {
  ContactLabels labels;
  labels.authorText = author;
  labels.websiteText = website;
  labels.websiteHint = website;
  // The label shows the address without its scheme (at most 100 characters); the hint keeps
  // the full address for the click.
  if (core::StartsWith(core::LowerAscii(website), "http://"))
    labels.websiteText = FirstCharacters(website.substr(7), 100);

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
