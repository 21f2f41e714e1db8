#pragma once
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browser/browser_view.h"
#include "core/runtime.h"
#include "harvest/harvest_rules.h"
#include "harvest/url_cache.h"

class QPlainTextEdit;
class QTimer;
class QVBoxLayout;
class QUrl;

namespace harvest {

class CacheDownloads;

// The harvest window: a browser that loads the queued pages one after another and, whenever
// a page or a late picture of it completes, takes the page's large pictures from the cache
// into the picture list. Hidden, except in the diagnostic view (Shift or Escape held when it
// is prepared), where it shows the page and a log.
class TWebImageForm : public QWidget {
 public:
  static constexpr int kDesignedWidth = 697;
  static constexpr int kDesignedHeight = 935;

  explicit TWebImageForm(core::Runtime& rt);
  ~TWebImageForm() override;

  // Everything of preparing the window but creating it.
  void Prepare(bool diagnosticView);

  void Timer1Timer();
  void webNavigateComplete2(const QUrl& url);
  void webDocumentComplete(const QUrl& url);
  void webDownloadComplete(const std::string& url);
  void HarvestPage();

  std::deque<std::string> PageQueue;  // first in, first out
  std::string CurrentPage;            // as queued: also the page's registry key
  double DocCompleteTime = -1.0;      // time of day (fraction) of the last document complete
  std::unique_ptr<browser::HarvestView> web;  // created with the first page
  QString webHint;                    // the top-level address of the page being loaded
  QPlainTextEdit* Memo1 = nullptr;
  QTimer* Timer1 = nullptr;
  PageTimerState State;               // Timer1's tick count and the browser's page state
  bool DiagnosticView = false;

  // Pictures were appended to the picture list.
  std::function<void()> PicturesAdded;

 private:
  // What the harvest knows of a page that was loaded: its image list as last read.
  struct PageRecord {
    std::string key;      // the address as queued
    std::string address;  // the address it stands for
    bool picture = false; // a picture address rather than a page
    std::vector<std::string> images;
    std::set<std::string> recorded;  // cached files written to the registry in this run
    bool keyCreated = false;
  };
  bool CreateBrowser();
  void ApplySilentMode();
  PageRecord& Record(const std::string& key);
  void ReadImageList();
  void CollectPictures(PageRecord& page);
  void Log(const QString& text);

  core::Runtime& rt_;
  UrlCache cache_;
  QVBoxLayout* layout_ = nullptr;
  CacheDownloads* downloads_ = nullptr;
  QTimer* rereadTimer_ = nullptr;
  std::map<std::string, PageRecord> pages_;
  int generation_ = 0;  // counts navigations: a late image list of an earlier page is dropped
};

// The registry key under which a page's harvested pictures are recorded.
std::string HttpImagesKey(const std::string& page);

}  // namespace harvest
