#include "platform/memory_reuse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// The address sanitizer brings an allocator of its own, which the setting does not reach.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_OWN_ALLOCATOR 1
#endif
#endif

namespace platform {
namespace {

// Whether address lies in the process's heap (the break area), read from /proc/self/maps.
bool InHeap(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  while (std::getline(maps, line)) {
    if (line.find("[heap]") == std::string::npos) continue;
    const auto dash = line.find('-');
    const std::uintptr_t from = std::stoull(line.substr(0, dash), nullptr, 16);
    const std::uintptr_t to = std::stoull(line.substr(dash + 1), nullptr, 16);
    if (at >= from && at < to) return true;
  }
  return false;
}

// A picture's worth of memory, freed and taken again, comes from the heap, where freed pages
// stay mapped, not from a fresh mapping whose every page faults on first write.
TEST(MemoryReuse, PictureSizedBlocksComeFromTheHeap) {
#if defined(ORVANE_OWN_ALLOCATOR)
  GTEST_SKIP() << "the address sanitizer has an allocator of its own";
#endif
  ReuseFreedMemory();
  for (std::size_t bytes : {std::size_t{1920} * 1080 * 3, std::size_t{3840} * 2160 * 3}) {
    void* block = std::malloc(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(InHeap(block)) << bytes;
    std::free(block);
  }
}

}  // namespace
}  // namespace platform
