#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "../support/test_pictures.h"
#include "show/slideshow.h"
#include "transitions/main_thread.h"

namespace show_test {

// An unpackaged saver with small pictures of distinct colours beside it, its settings loaded.
class SlideshowFixture {
 public:
  explicit SlideshowFixture(const std::string& settings, int pictures = 3) {
    for (int i = 0; i < pictures; ++i) {
      test_pictures::RgbPicture picture{64, 48, {}};
      const auto shade = static_cast<std::uint8_t>(40 + i * 200 / (pictures + 1));
      picture.pixels.assign(64 * 48, {shade, static_cast<std::uint8_t>(255 - shade), 128});
      tree.Write("saver/p" + std::to_string(i) + ".png", "");
      test_pictures::WriteFile(Picture(i), test_pictures::EncodePng(picture));
    }
    tree.Write("saver/s.002", settings);
    exe = tree.Write("saver/s.scr", "runtime");
    rt = std::make_unique<core::Runtime>(testing_support::LoadedRuntime(tree, exe));
    core::StartSequence(*rt);
  }

  std::string Picture(int i) const { return tree.Path("saver/p" + std::to_string(i) + ".png"); }

  // Runs the runner's event loop until its surface is idle (or a few seconds have passed).
  static void WaitIdle(show::TRunOrvanescreen& runner) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      runner.Surface->Loop().ProcessEvents();
    } while (runner.Surface->Engine().Busy() && std::chrono::steady_clock::now() < end);
  }

  testing_support::TempTree tree;
  std::string exe;
  std::unique_ptr<core::Runtime> rt;
};

// The show's rules without a window: a slideshow whose surfaces have no window, on an event
// loop of its own, and a window that only records what the show asks of it.
class WindowlessShow : public show::ShowWindow {
 public:
  explicit WindowlessShow(core::Runtime& rt) : slides(rt, loop, *this) {}

  std::unique_ptr<show::TransitionSurface> Surface() {
    auto surface = std::make_unique<show::TransitionSurface>(loop);
    surface->SetClient({0, 0, 320, 240});
    return surface;
  }
  void Open() {
    slides.Open({}, [this] { return Surface(); });
  }
  show::TRunOrvanescreen& Runner() { return *slides.MainRunner; }
  // A key as the window hands it over; true when the show wants to end.
  bool Key(std::uint32_t vk) {
    return slides.ApplicationEvents1Message({show::msg::kKeyDown, vk, 0}).exit;
  }
  // The picture timer's tick, and the transition it starts run to its end.
  void Tick() {
    Runner().TimerTick();
    SlideshowFixture::WaitIdle(Runner());
  }

  bool Visible() const override { return visible; }
  void ShowPanel(const std::string& text) override {
    panel = text;
    panelShown = true;
  }
  void HidePanel() override { panelShown = false; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::shared_ptr<transitions::QueueMainThread> loop = std::make_shared<transitions::QueueMainThread>();
  show::Slideshow slides;
  bool visible = true;
  std::string panel;
  bool panelShown = false;
  std::vector<std::string> messages;
};

}  // namespace show_test
