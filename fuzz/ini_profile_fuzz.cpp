// Profile calls over an INI file of any content: a value that was written reads back as it was,
// and the file's other values stay as they were.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ini_profile.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  FuzzedDataProvider input(data, size);
  // Names and values reach these calls as C strings (paths and arguments): no NUL inside.
  auto text = [&](std::size_t most) {
    std::string s = input.ConsumeRandomLengthString(most);
    std::erase(s, '\0');
    return s;
  };
  const std::string section = text(32);
  const std::string key = text(32);
  const std::string value = text(64);
  const std::string otherSection = text(32);
  const std::string otherKey = text(32);
  const std::string file = scratch.Path("log.ini");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << input.ConsumeRemainingBytesAsString();

  const std::string otherBefore = platform::ReadIniString(file, otherSection, otherKey, "\x01");
  if (!platform::WriteIniString(file, section, key, value)) return 0;
  // Names and values are kept without the blanks around them, as every INI reader does.
  const std::string read = platform::ReadIniString(file, section, key, "\x01");
  auto trimmed = [](const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
  };
  if (read != trimmed(value)) std::abort();
  const std::string otherAfter = platform::ReadIniString(file, otherSection, otherKey, "\x01");
  auto lower = [&](const std::string& s) {
    std::string out = trimmed(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  };
  const bool sameValue = lower(section) == lower(otherSection) && lower(key) == lower(otherKey);
  if (!sameValue && otherAfter != otherBefore) std::abort();
  return 0;
}
