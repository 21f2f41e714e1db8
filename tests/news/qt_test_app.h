#pragma once
#include <QApplication>
#include <cstdlib>

namespace testing_support {

// The one Qt application of a test program, made on first use. Without a display it runs on
// Qt's offscreen platform, so network tests need no X server.
inline QApplication& QtTestApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "test_news";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace testing_support
