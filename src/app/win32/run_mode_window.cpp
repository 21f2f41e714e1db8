#include "app/run_mode_window.h"

#include "app/win32/show_window.h"
#include "core/startup.h"
#include "settingsui/win32/config_dialog.h"

// Each run mode's window: the show, the preview, the settings dialog and the password change
// (the installation hand-off ran before, in the start).
int RunModeWindow(core::Runtime& rt, int&, char**) {
  if (rt.PackagedExe) return RunShowWindow(rt);
  switch (rt.RunMode) {
    case core::rmShow:
      return RunShowWindow(rt);
    case core::rmPreview:
      return RunPreviewWindow(rt);
    case core::rmDefault:
    case core::rmConfig:
      settingsui::win32::RunConfigDialog(rt);
      return 0;
    case core::rmPassword:
      if (rt.HostWindow != 0) core::ChangePassword(rt);
      return 0;
    default:
      return 0;
  }
}
