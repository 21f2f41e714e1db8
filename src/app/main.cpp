// orvanesaver: the saver runtime's entry.
#include <string>
#include <vector>

#include "core/process_start.h"
#include "core/startup.h"
#include "exit_cleanup.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
  core::ProcessContext context{argc > 0 ? argv[0] : "",
                               std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                               platform::Environment::FromProcess()};
  core::Runtime rt(std::move(context));
  core::PrepareWorkFolders(rt);
  ExitCleanup cleanup(rt);

  platform::InstanceGuard guard;
  if (core::StartProcess(rt, guard) != core::StartOutcome::Started) return 0;

  // The windows of the run modes (settings dialog, show, previews) come with their own
  // subsystems; until then a run ends after the start sequence.
  if (!rt.PackagedExe && rt.RunMode == core::rmPassword && rt.HostWindow != 0)
    core::ChangePassword(rt);
  return 0;
}
