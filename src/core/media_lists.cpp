/*
 * Turns a settings section into a list of its enabled entries and puts such a list in random
 * order.
 */
#include "core/media_lists.h"

#include "core/media_entries.h"
#include "core/text_helpers.h"
#include "platform/random.h"

namespace core {

void BuildMediaList(Runtime& rt, const std::string& section, StringList& list) {
  list.clear();
  for (const auto& key : rt.SettingsIni.SectionKeys(section)) {
    // The default of true keeps a key in play when its value gives no usable answer.
    if (!rt.SettingsIni.ReadBool(section, key, true)) continue;
    if (StartsWith(key, "(Resource) ") || StartsWith(key, "(External) ")) {
      ExtractResourceEntry(rt, key);
    } else {
      list.push_back(key);
    }
  }
}

void ShuffleList(StringList& list) {
  platform::random::Randomize();
  StringList shuffled;
  shuffled.reserve(list.size());
  while (!list.empty()) {
    // The bound shrinks with the list because each picked entry is erased, so no entry is drawn
    // twice.
    const auto i = static_cast<std::size_t>(platform::random::Random(static_cast<int>(list.size())));
    shuffled.push_back(std::move(list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  list = std::move(shuffled);
}

}  // namespace core
