/*
 * Gives the dialog its flat look in two parts: a style sheet for boxes, lists and panels, and a
 * proxy style that paints the check-box square itself and passes other elements to the base style.
 */
#include "settingsui/flat_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace settingsui {

QString FlatStyleSheet() {
  return QStringLiteral(
      "QGroupBox { border: none; border-top: 1px solid #a0a0a0; margin-top: 7px;"
      "  font-weight: bold; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
      "  padding: 0 3px; background: white; }"
      "QComboBox { border: 1px solid #a0a0a0; background: white; padding: 0 2px; }"
      "QComboBox:focus { border-color: #404080; }"
      "QFrame[whitePanel=\"true\"] { background: white; }");
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  if (element != PE_IndicatorCheckBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const bool enabled = option->state & State_Enabled;
  // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and height,
  // so the right and bottom edges are pulled in to stay inside the option's area.
  const QRect box = option->rect.adjusted(0, 0, -1, -1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QColor(enabled ? 0x80 : 0xb0, enabled ? 0x80 : 0xb0, enabled ? 0x80 : 0xb0));
  painter->setBrush(enabled ? Qt::white : QColor(0xf0, 0xf0, 0xf0));
  painter->drawRect(box);
  // A partly checked box gets the same tick as a checked one.
  if (option->state & (State_On | State_NoChange)) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(enabled ? QColor(0x20, 0x20, 0x20) : QColor(0xa0, 0xa0, 0xa0), 1.6));
    // For a 13 by 13 square at 0,0 the box is 12 by 12 and the tick's area runs from 2.5 to 9.5,
    // so the stroke goes (2.5, 6), (5.3, 9.5), (9.5, 2.5).
    const QRectF r = QRectF(box).adjusted(2.5, 2.5, -2.5, -2.5);
    QPainterPath tick;
    tick.moveTo(r.left(), r.top() + r.height() * 0.5);
    tick.lineTo(r.left() + r.width() * 0.4, r.bottom());
    tick.lineTo(r.right(), r.top());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tick);
  }
  painter->restore();
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return 100;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace settingsui
