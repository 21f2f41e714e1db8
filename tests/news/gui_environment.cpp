// The ticker and the panel are real windows with browser views: one application object on a
// private X server for the whole program. The browser engine runs without its sandbox here,
// since the tests run as root, where it refuses to start with one.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "../support/xvfb_server.h"
#include "news/news_display.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QT_QPA_PLATFORM", "xcb");
    x_ = std::make_unique<testing_support::XvfbServer>("1280x800x24");
    news::PrepareNewsApplication();
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override {
    app_.reset();
    x_.reset();
  }

 private:
  int argc_ = 1;
  char name_[10] = "test_news";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<testing_support::XvfbServer> x_;
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
