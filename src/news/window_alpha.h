#pragma once
class QWidget;

// Window opacity in the 0..255 steps the settings use, and the blocking fade-out.
namespace news {

void SetAlpha(QWidget& window, int alpha);
int AlphaOf(const QWidget& window);

// Lowers the opacity by 3 every `pauseMs` until it is 2 or less; blocks meanwhile.
void FadeOutBlocking(QWidget& window, int pauseMs);

// The settings' opacity, kept within what a window can take.
int ClampAlpha(int value);

}  // namespace news
