/*
 * Runs timers, posted tasks and event processing on the Qt application's event loop, wrapping
 * timer handlers in a cost measurement when costs are given.
 */
#include "show/qt/main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace show {
namespace {

class QtLoopTimer : public transitions::LoopTimer {
 public:
  explicit QtLoopTimer(std::function<void()> handler) {
    timer_.setSingleShot(true);
    // Frames a few milliseconds apart need the millisecond, not the coarse timer's 5 %.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
  }
  // A negative delay counts as 0, which fires on the next pass of the loop.
  void StartOnce(int ms) override { timer_.start(ms < 0 ? 0 : ms); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<transitions::LoopTimer> QtMainThread::CreateTimer(std::function<void()> handler) {
  if (costs_) {
    // The wrapper holds its own share of the costs, so a timer may outlive this object.
    handler = [handler = std::move(handler), costs = costs_] {
      FrameCosts::Span span(costs.get(), FrameCosts::Span::kStep);
      handler();
    };
  }
  return std::make_unique<QtLoopTimer>(std::move(handler));
}

void QtMainThread::Post(std::function<void()> task) {
  // Without an application object the task is dropped.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void QtMainThread::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); }

}  // namespace show
