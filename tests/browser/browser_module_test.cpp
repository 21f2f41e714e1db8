// The loader of the browser module: the module the build makes, and files it must refuse with a
// reason rather than call.
#include <gtest/gtest.h>

#include <fstream>

#include "browser/browser_module.h"

namespace {

TEST(BrowserModule, LoadsTheBuiltModuleAndRefusesWhatItCannotUse) {
  const std::string notALibrary = ::testing::TempDir() + "not-a-library.so";
  std::ofstream(notALibrary) << "text, not a shared library";
  struct Case {
    std::string path;
    std::string reason;  // empty: loads
  } cases[] = {
      {std::string(ORVANE_MODULE_DIR) + browser::kModuleFile, ""},
      {std::string(ORVANE_TEST_MISSING_ENTRY_DIR) + browser::kModuleFile, "no entry point OrvaneCreateHarvestView_1"},
      {"/nonexistent/liborvanebrowser.so", "/nonexistent/liborvanebrowser.so"},
      {notALibrary, notALibrary},
  };
  for (const auto& c : cases) {
    std::string error = "left from before";
    const auto entries = browser::LoadModule(c.path, error);
    EXPECT_EQ(entries.has_value(), c.reason.empty()) << c.path;
    if (entries) {
      EXPECT_NE(entries->harvest, nullptr);
      EXPECT_NE(entries->news, nullptr);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

}  // namespace
