#include "gfx/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Decoders read past the end of damaged files and libraries seek back and forth (TIFF keeps its
// directory at the end): the file must stay readable after any of it.
TEST(FileBytes, ReadsAcrossTheEndAndSeeksBackAfterwards) {
  const fs::path dir = fs::temp_directory_path() / "orvane_file_bytes";
  fs::create_directories(dir);
  const fs::path path = dir / "ten.bin";
  std::ofstream(path, std::ios::binary) << "0123456789";
  auto bytes = gfx::FileBytes::Open(path.string());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->Size(), 10u);
  char buffer[16] = {};
  ASSERT_TRUE(bytes->Seek(7));
  EXPECT_EQ(bytes->Read(buffer, 16), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(bytes->Read(buffer, 16), 0u);
  ASSERT_TRUE(bytes->Seek(2));
  EXPECT_EQ(bytes->Position(), 2u);
  EXPECT_EQ(bytes->Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "2345");
  EXPECT_EQ(bytes->Position(), 6u);
  EXPECT_FALSE(bytes->Seek(11));
  EXPECT_FALSE(gfx::FileBytes::Open((dir / "missing.bin").string()));
  EXPECT_FALSE(gfx::FileBytes::Open(dir.string()));
  bytes.reset();  // an open file cannot be removed on Windows
  fs::remove_all(dir);
}

}  // namespace
