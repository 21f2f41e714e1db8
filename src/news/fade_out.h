#pragma once
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace news {

// Fades a window out in steps of 3 opacity units, one step per tick of its own timer, so the
// show goes on drawing while the news fades; what waits for the fade runs once it is done.
class FadeOut {
 public:
  FadeOut(QWidget& window, int stepMs);

  // Starts the fade, or joins the one under way; `then` runs when the opacity is 2 or less, at
  // once when it already is. Several waiting steps run in the order they came.
  void Start(std::function<void()> then = {});
  // Ends the fade where it is; nothing that waited for it runs.
  void Cancel();
  bool Running() const { return timer_.isActive(); }

 private:
  void Step();
  void Finish();

  QWidget& window_;
  QTimer timer_;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace news
