#include "app/run_mode_window.h"

#include "app/win32/show_window.h"
#include "core/startup.h"

// The show and the preview have their windows here; the settings dialog (`/c`, no argument) has
// none yet and ends at once, as a feature that is absent does.
int RunModeWindow(core::Runtime& rt, int&, char**) {
  if (rt.PackagedExe) return RunShowWindow(rt);
  switch (rt.RunMode) {
    case core::rmShow:
      return RunShowWindow(rt);
    case core::rmPreview:
      return RunPreviewWindow(rt);
    case core::rmPassword:
      if (rt.HostWindow != 0) core::ChangePassword(rt);
      return 0;
    default:
      return 0;
  }
}
