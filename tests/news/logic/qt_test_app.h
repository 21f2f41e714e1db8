#pragma once
#include <QCoreApplication>

namespace testing_support {

// The one Qt application of a test program, made on first use: the downloads run their event
// loops in it. No window is needed.
inline QCoreApplication& QtTestApp() {
  if (auto* app = QCoreApplication::instance()) return *app;
  static int argc = 1;
  static char name[] = "test_news_logic";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

}  // namespace testing_support
