#include "music/decisions/loadable_module.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace music {
namespace {
// The identification bytes and the type and machine fields, which sit at the same offsets in
// 32- and 64-bit files.
struct ElfHead {
  unsigned char ident[EI_NIDENT];
  std::uint16_t type;
  std::uint16_t machine;
};

bool ReadHead(const std::string& path, ElfHead& head) {
  std::ifstream in(path, std::ios::binary);
  return in.read(reinterpret_cast<char*>(&head), sizeof head) &&
         std::memcmp(head.ident, ELFMAG, SELFMAG) == 0;
}
}  // namespace

bool IsLoadableModuleForThisMachine(const std::string& path) {
  ElfHead own{}, other{};
  if (!ReadHead("/proc/self/exe", own) || !ReadHead(path, other)) return false;
  return other.type == ET_DYN && other.ident[EI_CLASS] == own.ident[EI_CLASS] &&
         other.ident[EI_DATA] == own.ident[EI_DATA] && other.machine == own.machine;
}

}  // namespace music
