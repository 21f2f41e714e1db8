/*
 * Hands a non-empty address to the desktop's handler, after completing it like typed input.
 */
#include "settingsui/open_address.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace settingsui {

void OpenAddress(const std::string& address) {
  if (address.empty()) return;
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

}  // namespace settingsui
