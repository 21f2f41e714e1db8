// orvanesaver: the saver runtime's entry.
#include <cstdio>
#include <string>
#include <vector>

#include "core/process_start.h"
#include "core/startup.h"
#include "display_check.h"
#include "exit_cleanup.h"
#include "platform/memory_reuse.h"
#include "platform/single_instance.h"
#include "settings_window.h"
#include "show_window.h"

namespace {

// The one window of the run mode, created only when the mode needs one.
int RunModeWindow(core::Runtime& rt, int& argc, char** argv) {
  switch (rt.RunMode) {
    case core::rmDefault:
    case core::rmConfig:
      return RunSettingsWindow(rt, argc, argv);
    case core::rmShow:
      return RunShowWindow(rt, argc, argv);
    case core::rmPreview:
      return RunPreviewWindow(rt, argc, argv);
    case core::rmPassword:
      if (rt.HostWindow != 0) core::ChangePassword(rt);
      return 0;
    default:
      return 0;
  }
}

bool NeedsWindow(const core::Runtime& rt) {
  return rt.PackagedExe || rt.RunMode != core::rmPassword;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ReuseFreedMemory();
  core::ProcessContext context{argc > 0 ? argv[0] : "",
                               std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                               platform::Environment::FromProcess()};
  core::Runtime rt(std::move(context));
  core::PrepareWorkFolders(rt);
  ExitCleanup cleanup(rt);

  platform::InstanceGuard guard;
  if (core::StartProcess(rt, guard) != core::StartOutcome::Started) return 0;
  if (std::string problem; NeedsWindow(rt) && !WindowSystemReachable(problem)) {
    std::fprintf(stderr, "%s: %s\n", rt.SaverName.empty() ? "orvanesaver" : rt.SaverName.c_str(),
                 problem.c_str());
    return 1;
  }
  // A packaged copy named .exe runs the show whatever its arguments.
  if (rt.PackagedExe) return RunShowWindow(rt, argc, argv);
  return RunModeWindow(rt, argc, argv);
}
