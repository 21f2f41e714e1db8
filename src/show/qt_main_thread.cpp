#include "show/qt_main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace show {

void QtMainThread::RunAndWait(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // the application is gone: nothing is left to step
  QMetaObject::invokeMethod(app, std::move(task), Qt::BlockingQueuedConnection);
}

void QtMainThread::Post(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void QtMainThread::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); }

}  // namespace show
