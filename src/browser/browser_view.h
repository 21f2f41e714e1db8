#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

// The embedded browser as the program sees it. The browser engine itself lives in a module of
// its own that is loaded only when the first view is made: a show without news or web pages
// never loads it (linked into the program, the engine would cost some 20 MB at start alone).
// The views are made on the main thread and used there only.
namespace browser {

class BrowserView {
 public:
  virtual ~BrowserView() = default;

  // The view's widget: a child of the widget given at creation, deleted with the view.
  virtual QWidget* Widget() = 0;
  virtual void Load(const QUrl& url) = 0;
  // The address of the document shown.
  virtual QUrl Url() const = 0;
  // Runs the script in a world of its own (the page's scripts neither see nor change what it
  // sees) and hands its result to `done` later; never once the view is being deleted.
  virtual void RunScript(const QString& source, std::function<void(const QVariant&)> done) = 0;

  // The top-level address changed (a navigation started or was redirected).
  std::function<void(const QUrl& url)> UrlChanged;
  // A top-level document completed (`ok`) or failed to load.
  std::function<void(const QUrl& url, bool ok)> LoadFinished;
};

// The hidden browser of the web harvest: scripts run as in a browser, pop-ups and script
// dialogs are refused, the top-level document goes only to http, https, file and about
// addresses, sound is muted, and nothing is kept on disk (no cookies, no browser cache).
class HarvestView : public BrowserView {
 public:
  virtual void SetPluginsEnabled(bool enabled) = 0;
  // The engine's user agent, for downloads that are to look like the browser's.
  virtual QByteArray UserAgent() const = 0;

  // The page asked for a picture.
  std::function<void()> ImageRequested;
};

// The entry points of the module, one per kind of view. Their names carry the version of the
// interfaces above, so that a module built for other ones is refused instead of called.
using HarvestViewFactory = HarvestView* (*)(QWidget* parent);
// News views run no page scripts, raise no dialogs, open no windows and keep nothing on disk;
// they take no focus and show no context menu.
using NewsViewFactory = BrowserView* (*)(QWidget* parent);
inline constexpr char kHarvestViewEntry[] = "OrvaneCreateHarvestView_1";
inline constexpr char kNewsViewEntry[] = "OrvaneCreateNewsView_1";

}  // namespace browser
