#include "app/run_mode_window.h"

#include "core/startup.h"
#include "settingsui/win32/config_dialog.h"

// Of the run modes, the settings dialog and the password change (the installation hand-off ran
// before, in the start). The show and the preview have no Windows windows yet; those modes end
// here, as a feature that is absent does.
int RunModeWindow(core::Runtime& rt, int&, char**) {
  if (!rt.PackagedExe && (rt.RunMode == core::rmDefault || rt.RunMode == core::rmConfig))
    settingsui::win32::RunConfigDialog(rt);
  if (!rt.PackagedExe && rt.RunMode == core::rmPassword && rt.HostWindow != 0)
    core::ChangePassword(rt);
  return 0;
}
