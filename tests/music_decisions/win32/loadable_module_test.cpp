// Which decoder library files count as this machine's: PE libraries of its machine; not the
// 32-bit MPEGDLL.DLL of a package made for the old runtime, no program, nothing else.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>

#include "music/decisions/loadable_module.h"

namespace {

// Builds variants of the real decoder library in memory, one with another machine and one without
// the DLL flag, and writes each to a temporary folder to ask whether it counts as loadable. Text,
// an empty file and a missing path must be refused as well.
TEST(DecoderModuleFile, OnlyAModuleOfThisMachineCounts) {
  std::string own;
  {
    std::ifstream in(ORVANE_DECODER_MODULE_FILE, std::ios::binary);
    own.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(own.size(), 0x200u);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(own.data());
  // e_lfanew leads to the four-byte PE signature, and the file header follows it.
  const std::size_t headerAt = dos->e_lfanew + 4;
  std::string i386 = own, program = own;
  // The field is little endian: 0x014c is stored as 0x4c, then 0x01.
  i386[headerAt + offsetof(IMAGE_FILE_HEADER, Machine)] = static_cast<char>(IMAGE_FILE_MACHINE_I386 & 0xff);
  i386[headerAt + offsetof(IMAGE_FILE_HEADER, Machine) + 1] = static_cast<char>(IMAGE_FILE_MACHINE_I386 >> 8);
  const std::size_t flagsAt = headerAt + offsetof(IMAGE_FILE_HEADER, Characteristics);
  // IMAGE_FILE_DLL is 0x2000, so its bit is 0x20 in the second byte; the other flags stay as they
  // were.
  program[flagsAt + 1] = static_cast<char>(program[flagsAt + 1] & ~(IMAGE_FILE_DLL >> 8));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-module-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  const struct {
    std::string name, bytes;
    bool loadable;
  } cases[] = {{"mpegdll.dll", own, true},
               {"MPEGDLL.DLL", i386, false},
               {"program.dll", program, false},
               {"text.dll", "not a library", false},
               {"empty.dll", "", false}};
  // Each file is checked right after it is written, which matters because the first two names
  // differ only in case and so normally name one file on Windows.
  for (const auto& c : cases)
    EXPECT_EQ(music::IsLoadableModuleForThisMachine(write(c.name, c.bytes)), c.loadable) << c.name;
  EXPECT_FALSE(music::IsLoadableModuleForThisMachine((dir / "missing.dll").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
