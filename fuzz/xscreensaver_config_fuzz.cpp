// The user's xscreensaver settings rewritten to select the saver: the result selects it once,
// and doing it again changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/posix/xscreensaver_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The path comes from the command line: a C string, no NUL inside.
  std::string exePath = "/home/me/savers/" + input.ConsumeRandomLengthString(40);
  std::erase(exePath, '\0');
  const std::string text = input.ConsumeRemainingBytesAsString();
  const auto rewritten = platform::XscreensaverConfigSelecting(text, exePath);
  if (!rewritten) return 0;
  const auto again = platform::XscreensaverConfigSelecting(*rewritten, exePath);
  if (!again || *again != *rewritten) std::abort();
  return 0;
}
