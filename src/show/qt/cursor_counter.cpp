/*
 * Keeps a display count and turns its sign into a single Qt override cursor.
 */
#include "show/qt/cursor_counter.h"

#include <QCursor>
#include <QGuiApplication>

namespace show {
namespace {
int g_count = 0;
bool g_blank = false;
}  // namespace

int ShowCursor(bool show) {
  g_count += show ? 1 : -1;
  const bool blank = g_count < 0;
  // Qt stacks override cursors, so only a change of state may set or restore one.
  if (blank != g_blank && qGuiApp) {
    if (blank) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
    g_blank = blank;
  }
  return g_count;
}

int CursorCount() { return g_count; }

}  // namespace show
