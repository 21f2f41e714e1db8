/*
 * Shows the settings form and runs Qt's event loop, whose exit code it returns.
 */
#include "app/qt/settings_window.h"

#include <QApplication>

#include "settingsui/config_form.h"

int RunSettingsWindow(core::Runtime& rt, int& argc, char** argv) {
  QApplication app(argc, argv);
  settingsui::TDistributeConfigForm form(rt);
  form.show();
  return app.exec();
}
