#pragma once
#include <QProxyStyle>
#include <QString>

namespace settingsui {

// The dialog's flat look: group boxes with a bold caption and only a top line, plain bordered
// combo boxes and spin edits, white page panels.
QString FlatStyleSheet();

// What a style sheet cannot draw without picture files: the flat check-box square with its
// tick. Also shortens the tooltip pause to 100 ms.
class FlatStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace settingsui
