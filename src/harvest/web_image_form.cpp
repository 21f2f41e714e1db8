#include "harvest/web_image_form.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "browser/browser_module.h"
#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "harvest/cache_downloads.h"

namespace harvest {

namespace {

// The images of the document in document order, as absolute addresses. Run in a world of its
// own, so the page's scripts cannot change what it sees of the language.
const char kImageListScript[] =
    "(function(){var out=[];var images=document.images;"
    "for(var i=0;i<images.length;i++){out.push(String(images[i].currentSrc||images[i].src||''));}"
    "return out;})()";

double TimeOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0; }

bool InList(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The size of an existing file; nothing when it is missing.
std::optional<std::uintmax_t> ExistingFileSize(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

}  // namespace

std::string HttpImagesKey(const std::string& page) { return "\\Software\\Quillant\\HttpImages\\" + page; }

TWebImageForm::TWebImageForm(core::Runtime& rt)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), rt_(rt), cache_(rt.DataFolder + "urlcache/") {
  resize(kDesignedWidth, kDesignedHeight);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->hide();
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->addWidget(Memo1, 1);

  downloads_ = new CacheDownloads(cache_, this);
  downloads_->Finished = [this](const std::string& url, bool) { webDownloadComplete(url); };

  rereadTimer_ = new QTimer(this);
  rereadTimer_->setSingleShot(true);
  rereadTimer_->setInterval(300);  // a burst of inserted pictures is read once
  connect(rereadTimer_, &QTimer::timeout, this, [this] { ReadImageList(); });

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // FormCreate
  CurrentPage.clear();
  State.browserTag = 0;
}

// Starting the browser engine takes a while: it is done at the first page, not in the runner's
// tick that queues the pages, so pictures recorded in earlier runs come on screen first. False
// when there is no browser to be had: the pages are then given up.
bool TWebImageForm::CreateBrowser() {
  web = browser::CreateHarvestView(this);
  if (!web) {
    Log("No browser: " + QString::fromStdString(browser::ModuleError()));
    return false;
  }
  ApplySilentMode();
  // Pictures a page asks for after its document completed (inserted by its scripts): each such
  // request has the page's image list read again.
  web->ImageRequested = [this] {
    if (DocCompleteTime != -1.0) rereadTimer_->start();
  };
  // Downloads a page starts are never accepted: they are cancelled without a word.
  downloads_->SetUserAgent(web->UserAgent());
  web->UrlChanged = [this](const QUrl& url) { webNavigateComplete2(url); };
  web->LoadFinished = [this](const QUrl& url, bool) { webDocumentComplete(url); };
  layout_->insertWidget(0, web->Widget(), 3);
  return true;
}

// Plug-ins are what the silent mode keeps from running.
void TWebImageForm::ApplySilentMode() {
  if (web) web->SetPluginsEnabled(!rt_.SaverSetting.WebImageSilentMode);
}

TWebImageForm::~TWebImageForm() {
  // Image lists still on their way are dropped.
  ++generation_;
  CurrentPage.clear();
  web.reset();
}

void TWebImageForm::Prepare(bool diagnosticView) {
  move(0, 0);
  DiagnosticView = diagnosticView;
  Memo1->setVisible(diagnosticView);
  ApplySilentMode();
  DocCompleteTime = -1.0;
  if (diagnosticView) {
    resize(kDesignedWidth, kDesignedHeight);
    setWindowOpacity(1.0);
    show();
  } else {
    // Never mapped: a window the size of a pixel would still take input and cover the show.
    hide();
  }
}

void TWebImageForm::Timer1Timer() {
  if (!Timer1Step(State, PageQueue.empty())) return;
  CurrentPage = PageQueue.front();
  PageQueue.pop_front();
  DocCompleteTime = -1.0;
  webHint.clear();
  ++generation_;
  rereadTimer_->stop();
  const std::string address = WebAddressOf(CurrentPage);
  const auto target = NavigationAddress(address);
  if (!target) {
    State.browserTag = 0;  // nothing to load: the next page may start at once
    return;
  }
  if (!web && !CreateBrowser()) {
    PageQueue.clear();
    CurrentPage.clear();
    State.browserTag = 0;
    Timer1->stop();
    return;
  }
  Record(CurrentPage);
  const QString text = QString::fromStdString(*target);
  web->Load(text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text));
}

void TWebImageForm::webNavigateComplete2(const QUrl& url) {
  if (webHint.isEmpty()) webHint = url.toString();
}

void TWebImageForm::webDocumentComplete(const QUrl& url) {
  DocCompleteTime = TimeOfDay();
  State.browserTag = 1;
  HarvestPage();
  // The engine reports completion of top-level documents only; one that does not match is a
  // late report of a page given up before.
  if (url.toString() == webHint || url == web->Url()) State.browserTag = 2;
  if (DiagnosticView) Log(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat) +
                          " doc complete: " + url.toString());
}

void TWebImageForm::webDownloadComplete(const std::string& url) {
  if (DocCompleteTime != -1.0) {
    for (auto& [key, page] : pages_) {
      const bool ofPage = page.picture ? page.address == url : InList(page.images, url);
      if (ofPage) CollectPictures(page);
    }
  }
  if (DiagnosticView) Log(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat) + " download complete");
}

TWebImageForm::PageRecord& TWebImageForm::Record(const std::string& key) {
  auto [it, added] = pages_.try_emplace(key);
  if (added) {
    it->second.key = key;
    it->second.address = WebAddressOf(key);
    it->second.picture = core::IsPictureFile(it->second.address);
  }
  return it->second;
}

void TWebImageForm::HarvestPage() {
  if (CurrentPage.empty()) return;
  PageRecord& page = Record(CurrentPage);
  if (page.picture) {
    if (MayDownload(page.address, page.address)) downloads_->Fetch(page.address, "");
    CollectPictures(page);
  } else {
    ReadImageList();
  }
}

void TWebImageForm::ReadImageList() {
  if (CurrentPage.empty() || !web) return;
  const int generation = generation_;
  const std::string key = CurrentPage;
  web->RunScript(QString::fromLatin1(kImageListScript), [this, generation, key](const QVariant& result) {
    if (generation != generation_ || CurrentPage.empty()) return;
    PageRecord& page = Record(key);
    std::vector<std::string> raw;
    for (const QVariant& item : result.toList()) raw.push_back(item.toString().toStdString());
    page.images = UniqueImageAddresses(raw);
    const std::string referrer = web->Url().toString().toStdString();
    for (const auto& image : page.images)
      if (MayDownload(image, referrer)) downloads_->Fetch(image, referrer);
    CollectPictures(page);
  });
}

void TWebImageForm::CollectPictures(PageRecord& page) {
  auto& list = rt_.SaverSetting.PictureList;
  const int minSize = rt_.SaverSetting.WebImageMinSize;
  bool added = false;
  try {
    std::vector<std::pair<std::string, platform::RegistryValue>> values;
    if (page.picture) {
      const std::string file = cache_.FileOf(page.address);
      const auto size = ExistingFileSize(file);
      if (size && LargeEnough(*size, minSize) && !InList(list, file)) {
        list.push_back(file);
        added = true;
      }
    } else {
      for (const auto& image : page.images) {
        const std::string file = cache_.FileOf(image);
        const auto size = ExistingFileSize(file);
        if (!size || !LargeEnough(*size, minSize)) continue;
        if (page.recorded.insert(file).second) values.emplace_back(file, platform::RegistryValue::Dword(1));
        if (!InList(list, file)) {
          list.push_back(file);
          added = true;
        }
      }
    }
    // A key that cannot be written leaves the pictures in the list all the same.
    if (!page.keyCreated || !values.empty()) page.keyCreated = rt_.Registry.WriteValues(HttpImagesKey(page.key), values);
  } catch (...) {
  }
  if (added && PicturesAdded) PicturesAdded();
}

void TWebImageForm::Log(const QString& text) { Memo1->appendPlainText(text); }

}  // namespace harvest
