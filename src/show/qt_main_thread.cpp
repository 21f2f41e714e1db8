/*
 * Hands tasks from another thread to the thread of the Qt application object, either waiting for
 * the task or leaving it queued; without an application the task is dropped.
 */
#include "show/qt_main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace show {

void QtMainThread::RunAndWait(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // the application is gone: nothing is left to step
  if (costs_) {
    task = [task = std::move(task), costs = costs_] {
      FrameCosts::Span span(costs.get(), FrameCosts::Span::kStep);
      task();
    };
  }
  // Must not be reached on the application's own thread: Qt deadlocks on a blocking queued call to
  // the same thread.
  QMetaObject::invokeMethod(app, std::move(task), Qt::BlockingQueuedConnection);
}

void QtMainThread::Post(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void QtMainThread::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); }

}  // namespace show
