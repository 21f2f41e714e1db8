#pragma once
class QWidget;

// Window opacity in the 0..255 steps the settings use.
namespace news {

void SetAlpha(QWidget& window, int alpha);
int AlphaOf(const QWidget& window);

// The settings' opacity, kept within what a window can take.
int ClampAlpha(int value);

}  // namespace news
