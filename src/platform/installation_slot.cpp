#include "platform/installation_slot.h"

#include <cstddef>

namespace platform {
namespace {

constexpr std::size_t kSlotSize = 4096;
// The tag occurs in the program only as the start of the slot itself (the packer's copy of it
// is scrambled), so the packer finds the one slot by it.
#define ORVANE_SLOT_TAG "\0orvane-installed-from\0"
constexpr std::size_t kTagSize = sizeof(ORVANE_SLOT_TAG) - 1;

std::string Tag() {
  constexpr unsigned char kScrambled[] = {0x5a, 0x35, 0x28, 0x2c, 0x3b, 0x34, 0x3f, 0x77,
                                          0x33, 0x34, 0x29, 0x2e, 0x3b, 0x36, 0x36, 0x3f,
                                          0x3e, 0x77, 0x3c, 0x28, 0x35, 0x37, 0x5a};
  std::string tag;
  for (unsigned char c : kScrambled) tag += static_cast<char>(c ^ 0x5A);
  return tag;
}

// volatile: the compiler must read what the packer wrote, not the initial value it knows.
volatile char gSlot[kSlotSize] = ORVANE_SLOT_TAG;

}  // namespace

std::string InstalledFromFolder() {
  std::string folder;
  for (std::size_t i = kTagSize; i < kSlotSize && gSlot[i] != '\0'; ++i) folder += gSlot[i];
  return folder;
}

bool WriteInstallationSlot(std::string& executableBytes, const std::string& folder) {
  const std::string tag = Tag();
  const auto at = executableBytes.find(tag);
  if (at == std::string::npos || executableBytes.find(tag, at + 1) != std::string::npos) return false;
  if (folder.find('\0') != std::string::npos || kTagSize + folder.size() >= kSlotSize ||
      at + kSlotSize > executableBytes.size())
    return false;
  executableBytes.replace(at + kTagSize, folder.size(), folder);
  executableBytes[at + kTagSize + folder.size()] = '\0';
  return true;
}

}  // namespace platform
