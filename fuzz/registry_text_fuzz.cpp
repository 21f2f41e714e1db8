// The user's registry store as found on disk: whatever parses is written back in a form that
// parses to the same keys and values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/posix/registry_text.h"

namespace {

bool SameHive(const platform::StoredHive& a, const platform::StoredHive& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].path != b[i].path || a[i].values.Values() != b[i].values.Values()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto hive = platform::ParseRegistryText(text);
  if (!hive) return 0;
  for (const auto& key : *hive) platform::FindStoredKey(*hive, key.path);
  const std::string written = platform::FormatRegistryText(*hive);
  const auto again = platform::ParseRegistryText(written);
  if (!again || !SameHive(*hive, *again)) std::abort();
  return 0;
}
