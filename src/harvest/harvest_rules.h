#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harvest {

// The decisions of the web harvest, free of windows and network, so tests can drive them.

// A picture entry that names something on the web: it contains "//".
bool IsWebEntry(const std::string& entry);

// The address an entry stands for: "**" decoded to "=", a leading "(URL) " removed.
std::string WebAddressOf(const std::string& entry);

// Takes the web entries out of a picture list. A picture address whose cached file exists
// (cachedFile gives "" otherwise) is replaced by that file; every other web entry is blanked
// and returned, in list order. Blank entries are removed by RemoveBlankEntries afterwards.
std::vector<std::string> TakeWebEntries(std::vector<std::string>& list,
                                        const std::function<std::string(const std::string&)>& cachedFile);
void RemoveBlankEntries(std::vector<std::string>& list);

// The order pages are queued in: list order for ImageSequence 0, else drawn at random
// (random(n) gives 0..n-1).
std::vector<std::string> PageOrder(std::vector<std::string> pages, int imageSequence,
                                   const std::function<int(int)>& random);

// A picture file is taken only when it is larger than WebImageMinSize kilobytes.
bool LargeEnough(std::uintmax_t fileBytes, int webImageMinSize);

// The addresses of a page's images in document order, each once; empty ones and "res://"
// ones left out.
std::vector<std::string> UniqueImageAddresses(const std::vector<std::string>& raw);

// What the browser is sent to for a queued address: http, https and file addresses as they
// are, an existing local file or folder as its absolute path (opened as a file address);
// nothing for anything else (blank, other schemes, relative paths).
std::optional<std::string> NavigationAddress(const std::string& address);

// Whether an image address of a page may be downloaded into the cache: http and https ones,
// and file ones only when the page itself is a local file (a web page must not make us copy
// local files).
bool MayDownload(const std::string& imageUrl, const std::string& pageUrl);

// The picture format of a download from its first bytes: ".jpg", ".png", ".gif", ".bmp",
// ".webp"; "" when it is none of them (an error page, a script).
std::string PictureExtensionOf(std::string_view head);

// The harvest window's 100 ms timer: its tick count and the browser's page state
// (0 idle, 1 loading, 2 the page's top-level document is complete).
struct PageTimerState {
  int timerTag = 0;
  int browserTag = 0;
};
// One tick; true when the next queued page is to start now (the caller then takes it and the
// state is already set to loading). Every 200 ticks while pages wait, the page being loaded is
// given up.
bool Timer1Step(PageTimerState& state, bool queueEmpty);

}  // namespace harvest
