#include "app/run_mode_window.h"

#include "core/startup.h"

// Of the run modes, those without a window: the password change and (before this, in the start)
// the installation hand-off. The show, the preview and the settings dialog have no Windows
// windows yet; those modes end here, as a feature that is absent does.
int RunModeWindow(core::Runtime& rt, int&, char**) {
  if (!rt.PackagedExe && rt.RunMode == core::rmPassword && rt.HostWindow != 0)
    core::ChangePassword(rt);
  return 0;
}
