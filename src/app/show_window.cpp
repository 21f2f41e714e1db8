/*
 * Runs the fullscreen show or a preview, each under its own QApplication, and returns the event
 * loop's exit code. In the show, the news display is made before the form and destroyed after it.
 */
#include "show_window.h"

#include <QApplication>

#include <cstdlib>

#include "app/news_companions.h"
#include "platform/window_activation.h"
#include "show/fullscreen_form.h"
#include "show/preview_forms.h"
#include "show/saver_host_window.h"

int RunShowWindow(core::Runtime& rt, int& argc, char** argv) {
  news::PrepareNewsApplication();
  QApplication app(argc, argv);
  const unsigned long host = show::SaverHostWindow(rt.context.args, std::getenv("XSCREENSAVER_WINDOW"));
  int result = 0;
  news::NewsDisplay news(rt);  // outlives the window, whose close stops the news
  {
    show::TFullscreenForm form(rt, host);
    ConnectNews(form, news);
    form.FormShow();
    // The form may already have closed during FormShow; entering the loop then would wait for a
    // close that has already happened.
    if (!form.Closed()) result = app.exec();
  }
  // Done after the inner block, when the show's window is already destroyed.
  if (rt.RunMode == core::rmShow && rt.PreviousForeground != 0)
    platform::ActivateWindow(rt.PreviousForeground);
  return result;
}

int RunPreviewWindow(core::Runtime& rt, int& argc, char** argv) {
  QApplication app(argc, argv);
  if (show::StaticPreviewApplies(rt)) {
    show::TCommercePreviewForm form(rt);
    form.FormShow();
    // A preview that did not become visible skips the loop and returns 0.
    return form.isVisible() ? app.exec() : 0;
  }
  show::TPreviewForm form(rt);
  form.FormShow();
  return form.isVisible() ? app.exec() : 0;
}
