// The harvester's browser needs a real display and, as the tests run as root, Chromium's
// sandbox switched off (only here: the program itself always keeps it).
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../support/xvfb_server.h"
#include "harvest/web_harvest.h"

namespace {

class HarvestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    xvfb_ = std::make_unique<testing_support::XvfbServer>("1024x768x24");
    ASSERT_TRUE(xvfb_->Ready());
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override {
    harvest::ShutDownWebHarvest();
    app_.reset();
    xvfb_.reset();
  }

 private:
  int argc_ = 1;
  char name_[13] = "test_harvest";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<testing_support::XvfbServer> xvfb_;
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new HarvestEnvironment);

}  // namespace
