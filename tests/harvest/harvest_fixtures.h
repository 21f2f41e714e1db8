#pragma once
#include <QApplication>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "../core/test_support.h"
#include "core/startup.h"
#include "harvest/web_harvest.h"
#include "local_http_server.h"
#include "../support/solid_bmp.h"

namespace harvest_test {

// A 24-bit BMP of one colour (0xRRGGBB), padded with zero bytes to exactly `fileBytes` when
// that is larger than the picture itself.
inline std::string PaddedBmp(int width, int height, std::uint32_t rgb, std::size_t fileBytes = 0) {
  std::string b = screen_pictures::SolidBmp(width, height, rgb);
  if (fileBytes > b.size()) b.resize(fileBytes, '\0');
  return b;
}

inline LocalHttpServer::Reply Html(const std::string& body) { return {"text/html", QByteArray::fromStdString(body)}; }
inline LocalHttpServer::Reply Bmp(const std::string& bytes) { return {"image/bmp", QByteArray::fromStdString(bytes)}; }

// Runs the event loop until the condition holds; false when it did not within the time.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = 30000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  return true;
}

inline bool Contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// A saver beside its settings in a private tree, its start sequence run; the harvest window
// of an earlier test is gone.
class HarvestFixture {
 public:
  explicit HarvestFixture(const std::string& settings = "[Set]\nWebImageMinSize=20\nImageSequence=0\n") {
    harvest::ShutDownWebHarvest();
    tree.Write("saver/s.002", settings);
    exe = tree.Write("saver/s.scr", "runtime");
    Restart();
  }
  ~HarvestFixture() { harvest::ShutDownWebHarvest(); }

  // A new run of the same saver, as after a restart: same folders and registry store.
  void Restart() {
    harvest::ShutDownWebHarvest();
    rt = std::make_unique<core::Runtime>(testing_support::LoadedRuntime(tree, exe));
    core::StartSequence(*rt);
  }

  std::vector<std::string>& Pictures() { return rt->SaverSetting.PictureList; }
  std::string Cached(const std::string& url) const { return harvest::UrlCacheFile(*rt, url); }

  testing_support::TempTree tree;
  std::string exe;
  std::unique_ptr<core::Runtime> rt;
  LocalHttpServer server;
};

}  // namespace harvest_test
