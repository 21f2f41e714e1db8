#pragma once
#include <string>

namespace settingsui {

// Opens an address with the desktop's default handler: a web address in the browser, a
// "mailto:" address in the mail program. An address without a scheme is read as a person
// would type it ("www.example.com" is a web address). Nothing happens for an empty one.
void OpenAddress(const std::string& address);

}  // namespace settingsui
