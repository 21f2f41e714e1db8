// The players need a Qt application; one serves every test of the program.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

class AudioEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[11] = "test_music";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kAudio =
    ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

}  // namespace
