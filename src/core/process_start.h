#pragma once
#include "core/runtime.h"
#include "platform/single_instance.h"

namespace core {

enum class StartOutcome {
  HandOff,         // the builder's installation call was served; the process ends
  SecondInstance,  // another instance runs; the process ends silently
  Started,         // settings and lists are ready for the run mode's window
};

// Everything between program initialisation and the run mode's window: hand-off, guard,
// command line, package, start sequence. The guard stays held while `guard` lives.
StartOutcome StartProcess(Runtime& rt, platform::InstanceGuard& guard);

}  // namespace core
