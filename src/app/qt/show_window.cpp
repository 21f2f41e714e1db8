#include "app/qt/show_window.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

#include "app/qt/harvest_companion.h"
#include "app/qt/news_companions.h"
#include "harvest/harvest_rules.h"
#include "music/background_music.h"
#include "music/music_front_end.h"
#include "platform/window_activation.h"
#include "show/qt/fullscreen_form.h"
#include "show/qt/preview_forms.h"
#include "show/saver_host_window.h"

namespace {

// Whether the show may open a browser view: for the news, or for a web page among the pictures.
bool MayUseBrowserViews(const core::TSaverSetting& s) {
  return (s.UseFeed && !s.FeedList.empty()) ||
         std::ranges::any_of(s.PictureList, [](const std::string& e) { return harvest::IsWebEntry(e); });
}

// The X11 platform loads its OpenGL integration at start unless told otherwise; a user's own
// choice stays.
void WithoutGraphicsLibraries() {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

}  // namespace

int RunShowWindow(core::Runtime& rt, int& argc, char** argv) {
  // The browser views of the web harvester and of the news share their graphics context with
  // the application's, which has to be asked for before the application exists. A show without
  // them draws with the processor alone and loads no graphics libraries (some 57 MB).
  if (MayUseBrowserViews(rt.SaverSetting)) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  } else {
    WithoutGraphicsLibraries();
  }
  QApplication app(argc, argv);
  const unsigned long host = show::SaverHostWindow(rt.context.args, std::getenv("XSCREENSAVER_WINDOW"));
  int result = 0;
  // The music and the news outlive the window (whose close stops them) and go before the
  // application does.
  music::MusicFrontEnd musicFrontEnd;
  music::BackgroundMusic backgroundMusic(rt, musicFrontEnd);
  news::NewsDisplay news(rt);
  {
    show::TFullscreenForm form(rt, host);
    form.Slides.Companions.StartBackgroundMusic = [&] { backgroundMusic.StartBackgroundMusic(); };
    form.Slides.Companions.StopAllMusic = [&] { musicFrontEnd.StopAllMusic(true); };
    ConnectWebHarvest(rt, form.Slides.Companions);
    ConnectNews(form, news);
    form.FormShow();
    if (!form.Closed()) result = app.exec();
  }
  if (rt.RunMode == core::rmShow && rt.PreviousForeground != 0)
    platform::ActivateWindow(rt.PreviousForeground);
  return result;
}

int RunPreviewWindow(core::Runtime& rt, int& argc, char** argv) {
  WithoutGraphicsLibraries();
  QApplication app(argc, argv);
  if (show::StaticPreviewApplies(rt)) {
    show::TCommercePreviewForm form(rt);
    form.FormShow();
    return form.isVisible() ? app.exec() : 0;
  }
  show::TPreviewForm form(rt);
  // The preview harvests nothing, but its runner drops the web entries through the harvest.
  ConnectWebHarvest(rt, form.Slides.Companions);
  form.FormShow();
  return form.isVisible() ? app.exec() : 0;
}
