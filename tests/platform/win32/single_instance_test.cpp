#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <memory>

#include "probe_process.h"

namespace {

using platform::InstanceGuard;
using platform_test::ProbeProcess;

// A name of this test's own: other programs of the run may hold the runtime's.
std::string MutexName() { return "orvane-test-guard-" + std::to_string(GetCurrentProcessId()); }

TEST(InstanceGuard, TheMutexHeldByAnotherProcessRefusesUsUntilItEnds) {
  const std::string name = MutexName();
  ProbeProcess holder(L"guard " + platform::Wide(name));
  ASSERT_TRUE(holder.Started());
  ASSERT_EQ(holder.ReadLine(), "held");

  InstanceGuard guard;
  EXPECT_FALSE(guard.Acquire("", name));
  InstanceGuard otherName;
  EXPECT_TRUE(otherName.Acquire("", name + "-other"));

  EXPECT_EQ(holder.Wait(), 0u);
  EXPECT_TRUE(guard.Acquire("", name));
}

TEST(InstanceGuard, OurMutexRefusesASecondGuardHereAndInAProgramWeStarted) {
  const std::string name = MutexName();
  auto first = std::make_unique<InstanceGuard>();
  ASSERT_TRUE(first->Acquire("", name));
  InstanceGuard second;
  EXPECT_FALSE(second.Acquire("", name));
  // Started with every inheritable handle of ours, and still running below.
  ProbeProcess started(L"guard " + platform::Wide(name));
  EXPECT_EQ(started.ReadLine(), "refused");

  // Gone with our handle (the mutex is never released explicitly, only closed), although a
  // program we started still runs.
  first.reset();
  ProbeProcess later(L"guard " + platform::Wide(name));
  EXPECT_EQ(later.ReadLine(), "held");
}

}  // namespace
