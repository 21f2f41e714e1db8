#include <gtest/gtest.h>
#include <unistd.h>

#include "../test_support.h"
#include "core/file_helpers.h"
#include "core/startup.h"

namespace {

using testing_support::TempTree;

// Here the install command registers the saver with xscreensaver and selects it; only the
// exact fourth argument "true" asks for it.
TEST(InstallHandOff, TrueInstallsTheSaverIntoXscreensaver) {
  TempTree tree;
  const std::string exe = tree.Write("Saver(Orvane)/My.scr", "runtime");
  const std::string sample = tree.Path("Sample/");
  tree.Write("Sample/My.002", "[Set]\n");
  const std::string xs = tree.env.home + "/.xscreensaver";

  core::Runtime upper = testing_support::StartedRuntime(tree, exe, {"path", sample, "My.002", "TRUE"});
  ASSERT_TRUE(core::InstallHandOff(upper));
  ::usleep(300000);
  EXPECT_FALSE(core::FileExists(xs));

  core::Runtime rt = testing_support::StartedRuntime(tree, exe, {"path", sample, "My.002", "true"});
  ASSERT_TRUE(core::InstallHandOff(rt));
  // The install command runs detached; give it a moment, then check it registered the saver.
  for (int i = 0; i < 100 && !core::FileExists(xs); ++i) ::usleep(20000);
  EXPECT_NE(testing_support::ReadFile(xs).find("My.scr"), std::string::npos);
}

}  // namespace
