/*
 * Runs the start steps in a fixed order, leaving before the command line or package is read when a
 * hand-off was served or the guard was not acquired.
 */
#include "core/process_start.h"

#include "core/package.h"
#include "core/startup.h"
#include "platform/folders.h"

namespace core {

StartOutcome StartProcess(Runtime& rt, platform::InstanceGuard& guard) {
  if (InstallHandOff(rt)) return StartOutcome::HandOff;
  if (!guard.Acquire(platform::PrivateTempFolder(rt.context.env), "quillantscreensaverimage"))
    return StartOutcome::SecondInstance;
  ParseCommandLine(rt);
  DetectPackage(rt);
  StartSequence(rt);
  return StartOutcome::Started;
}

}  // namespace core
