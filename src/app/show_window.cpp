#include "show_window.h"

#include <QApplication>

#include <cstdlib>

#include "music/background_music.h"
#include "music/music_front_end.h"
#include "platform/window_activation.h"
#include "show/fullscreen_form.h"
#include "show/preview_forms.h"
#include "show/saver_host_window.h"

int RunShowWindow(core::Runtime& rt, int& argc, char** argv) {
  // The web harvester's browser shares its graphics context with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  const unsigned long host = show::SaverHostWindow(rt.context.args, std::getenv("XSCREENSAVER_WINDOW"));
  int result = 0;
  // The music outlives the window and goes before the application does.
  music::MusicFrontEnd musicFrontEnd;
  music::BackgroundMusic backgroundMusic(rt, musicFrontEnd);
  {
    show::TFullscreenForm form(rt, host);
    form.Companions.StartBackgroundMusic = [&] { backgroundMusic.StartBackgroundMusic(); };
    form.Companions.StopAllMusic = [&] { musicFrontEnd.StopAllMusic(true); };
    form.FormShow();
    if (!form.Closed()) result = app.exec();
  }
  if (rt.RunMode == core::rmShow && rt.PreviousForeground != 0)
    platform::ActivateWindow(rt.PreviousForeground);
  return result;
}

int RunPreviewWindow(core::Runtime& rt, int& argc, char** argv) {
  QApplication app(argc, argv);
  if (show::StaticPreviewApplies(rt)) {
    show::TCommercePreviewForm form(rt);
    form.FormShow();
    return form.isVisible() ? app.exec() : 0;
  }
  show::TPreviewForm form(rt);
  form.FormShow();
  return form.isVisible() ? app.exec() : 0;
}
