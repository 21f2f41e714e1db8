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

namespace harvest_test {

// A 24-bit BMP of one colour (0xRRGGBB), padded with zero bytes to exactly `fileBytes` when
// that is larger than the picture itself.
inline std::string PaddedBmp(int width, int height, std::uint32_t rgb, std::size_t fileBytes = 0) {
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(stride * height);
  std::string b(size, '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int at = 54 + y * stride + x * 3;
      b[at] = static_cast<char>(rgb & 0xFF);
      b[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      b[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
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
