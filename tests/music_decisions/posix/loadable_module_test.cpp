// Which decoder module files count as this machine's: ELF libraries of its class and machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "music/decisions/loadable_module.h"

namespace {

// Takes the real decoder module as the accepted case and derives near misses from it by changing
// one header byte each, so a refusal can only come from that byte. A foreign format, an empty file
// and a path never written complete the refusals.
TEST(DecoderModuleFile, OnlyAModuleForThisMachineCounts) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("orvane-module-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the path is handed to the check.
    std::ofstream((dir / name).string(), std::ios::binary) << bytes;
    return (dir / name).string();
  };
  std::string own;
  {
    std::ifstream in(ORVANE_DECODER_MODULE_FILE, std::ios::binary);
    own.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(own.size(), 64u);
  std::string otherMachine = own;
  // The XOR flips seven bits, so the result differs whatever the machine is: 62 becomes 65.
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x7f);  // e_machine
  std::string otherClass = own;
  otherClass[4] = otherClass[4] == 2 ? 1 : 2;  // 32- against 64-bit
  EXPECT_TRUE(music::IsLoadableModuleForThisMachine(write("module.so", own)));
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine(write("machine.so", otherMachine)));
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine(write("class.so", otherClass)));
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine(write("MPEGDLL.DLL", "MZ\x90\0" + std::string(200, '\0'))));
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine(write("empty", "")));
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine((dir / "missing").string()));
  fs::remove_all(dir);
}

}  // namespace
