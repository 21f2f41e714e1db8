/*
 * Measures captions and writes them with Qt straight into a bitmap's pixels. Measure and Draw
 * build their font through the same MakeFont, so the extent used to place a caption fits the text
 * drawn later.
 */
#include "show/qt/caption_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "core/display_text.h"
#include "gfx/colorref.h"
#include "show/presentation_settings.h"

namespace show {
namespace {

QString ScreenText(const std::string& text) {
  return QString::fromStdString(core::DisplayText(text));
}

QFont MakeFont(const CaptionFontSpec& spec) {
  QFont font(ScreenText(spec.Name));
  // Point sizes are meant at 96 pixels an inch, whatever the screen says, so that a caption
  // has the same size in every show and in the render tool.
  const int pixels = spec.PixelRatio == 1.0 ? (spec.Size * 96 + 36) / 72
                                            : static_cast<int>(std::lround(spec.Size * 96 * spec.PixelRatio / 72));
  // Size 8 gives (768 + 36) / 72 = 11 pixels at ratio 1.0, and 16 at ratio 1.5. Qt accepts only
  // sizes above zero, so otherwise the font keeps its default size.
  if (pixels > 0) font.setPixelSize(pixels);
  font.setBold(spec.Bold);
  font.setItalic(spec.Italic);
  font.setUnderline(spec.Underline);
  font.setStrikeOut(spec.StrikeOut);
  return font;
}

class QtCaptionPainter : public CaptionPainter {
 public:
  CaptionExtent Measure(const std::string& text, const CaptionFontSpec& font) const override {
    const QFontMetrics metrics(MakeFont(font));
    return {metrics.horizontalAdvance(ScreenText(text)), metrics.height()};
  }

  void Draw(gfx::Bitmap& target, const std::string& text, const CaptionFontSpec& font, int x,
            int y) const override {
    if (target.Empty()) return;
    // The image borrows the bitmap's memory instead of copying it, so the painter's output lands
    // in target directly.
    QImage image(target.Data(), target.Width(), target.Height(), target.Stride(),
                 QImage::Format_BGR888);
    QPainter painter(&image);
    const QFont qfont = MakeFont(font);
    painter.setFont(qfont);
    painter.setPen(QColor(gfx::RedOf(font.Color), gfx::GreenOf(font.Color), gfx::BlueOf(font.Color)));
    // Qt places text by its baseline while y is the top edge, hence the added ascent.
    painter.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), ScreenText(text));
  }
};

}  // namespace

const CaptionPainter& QtCaptions() {
  static const QtCaptionPainter painter;
  return painter;
}

}  // namespace show
