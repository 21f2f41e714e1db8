#include <gtest/gtest.h>

#include "probe_process.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (const unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

// A program reads its arguments as UTF-8, characters that the system code page lacks included.
TEST(Arguments, ArgumentsOfAnyScriptArriveAsUtf8) {
  platform_test::ProbeProcess probe(L"arguments /p 1234 \"C:\\Мой ☃\\My Saver.scr\" ü");
  ASSERT_TRUE(probe.Started());
  EXPECT_EQ(probe.ReadLine(), Hex("/p"));
  EXPECT_EQ(probe.ReadLine(), Hex("1234"));
  EXPECT_EQ(probe.ReadLine(), Hex("C:\\Мой ☃\\My Saver.scr"));
  EXPECT_EQ(probe.ReadLine(), Hex("ü"));
  EXPECT_EQ(probe.Wait(), 0u);
}

}  // namespace
