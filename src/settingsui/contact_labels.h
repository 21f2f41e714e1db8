#pragma once
#include <string>

namespace settingsui {

// What the two contact labels under the title show, and what a click on them opens.
struct ContactLabels {
  std::string websiteText;
  std::string websiteHint;  // the address a click on the web-site label opens
  std::string authorText;
  std::string authorHint;          // the address a click on the author label opens
  bool authorIsLink = false;       // the author label looks and acts like the web-site label
  bool authorOnWebsiteLine = false;  // no web site and no e-mail: the author takes that line
};

ContactLabels DecideContactLabels(const std::string& author, const std::string& website,
                                  const std::string& email);

}  // namespace settingsui
