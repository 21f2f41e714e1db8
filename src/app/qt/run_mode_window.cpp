/*
 * Picks the window for the run mode and returns its exit code. The display is checked before a
 * QApplication is constructed, and a packaged copy goes to the show without its run mode being
 * looked at.
 */
#include "app/run_mode_window.h"

#include <cstdio>
#include <string>

#include "app/qt/display_check.h"
#include "app/qt/settings_window.h"
#include "app/qt/show_window.h"
#include "core/startup.h"
#include "platform/memory_reuse.h"

namespace {

int WindowOfTheMode(core::Runtime& rt, int& argc, char** argv) {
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

// The password mode makes no QApplication here, so it has to work without a display; a packaged
// copy shows its window even in that mode.
bool NeedsWindow(const core::Runtime& rt) {
  return rt.PackagedExe || rt.RunMode != core::rmPassword;
}

}  // namespace

int RunModeWindow(core::Runtime& rt, int& argc, char** argv) {
  platform::ReuseFreedMemory();
  if (std::string problem; NeedsWindow(rt) && !WindowSystemReachable(problem)) {
    // With no saver name and DISPLAY unset this prints "orvanesaver: no X display (DISPLAY is not
    // set)".
    std::fprintf(stderr, "%s: %s\n", rt.SaverName.empty() ? "orvanesaver" : rt.SaverName.c_str(),
                 problem.c_str());
    return 1;
  }
  if (rt.PackagedExe) return RunShowWindow(rt, argc, argv);
  return WindowOfTheMode(rt, argc, argv);
}
