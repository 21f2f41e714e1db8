/*
 * Scrolls styled lines of text upward over a black ground, one pixel per moving timer tick. Each
 * line is rendered into an image of its own, and painting only copies those images at the current
 * offset. New lines, new styles or a resize empty this cache, and EnsureRendered() rebuilds it at
 * the next step or paint. Step() moves the offset, rests it when a line reaches the top and wraps
 * it after the text and its tail.
 */
#include "news/aa_scroll_text.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace news {
namespace {

// A box blur of the alpha channel, across then down, `radius` pixels each way.
QImage BlurredAlpha(const QImage& source, int radius) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (radius <= 0) return image;
  const int w = image.width(), h = image.height();
  std::vector<int> alpha(static_cast<std::size_t>(w) * h), temp(alpha.size());
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = qAlpha(row[x]);
  }
  const int span = 2 * radius + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k)
        sum += alpha[static_cast<std::size_t>(y) * w + k];
      // Pixels beyond the edge count as transparent, since the divisor stays the full span: with
      // radius 1, an edge pixel and its neighbour at 255 give 510 / 3 = 170.
      temp[static_cast<std::size_t>(y) * w + x] = sum / span;
    }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k)
        sum += temp[static_cast<std::size_t>(k) * w + x];
      // Black with a bare alpha is already valid premultiplied data, so the blurred shadow needs
      // no further conversion.
      row[x] = qRgba(0, 0, 0, sum / span);
    }
  }
  return image;
}

}  // namespace

TAAScrollText::TAAScrollText(QWidget* parent) : QWidget(parent) {
  // paintEvent() fills the whole widget itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  defaultStyle_.font = QFont("Verdana");
  defaultStyle_.font.setPixelSize(12);
  defaultStyle_.shadow = true;
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { Step(); });
}

void TAAScrollText::SetDefaultStyle(const LineStyle& style) {
  defaultStyle_ = style;
  rendered_.clear();
  update();
}

void TAAScrollText::AddStyle(const LineStyle& style) {
  styles_.push_back(style);
  rendered_.clear();
  update();
}

void TAAScrollText::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  rendered_.clear();
  offset_ = 0;
  pauseTicks_ = 0;
  update();
}

void TAAScrollText::SetActive(bool active) {
  active_ = active;
  pauseTicks_ = 0;
  if (active) {
    // At least 1 ms, because a QTimer with interval 0 fires whenever the event loop is idle.
    scrollTimer_.start(std::max(1, ScrollDelay));
  } else {
    scrollTimer_.stop();
    offset_ = 0;
    update();
  }
}

void TAAScrollText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The images are as wide as the widget, so a new size makes them stale.
  rendered_.clear();
}

// Splits a leading "<name>" off the line and looks the name up without regard to case. An unknown
// name is still removed from the text and gives the default style; a "<" without ">" leaves the
// line whole. The result refers to a member, so it holds only until the styles change.
const LineStyle& TAAScrollText::StyleOf(const std::string& line, std::string& text) const {
  text = line;
  if (line.empty() || line[0] != '<') return defaultStyle_;
  const auto close = line.find('>');
  if (close == std::string::npos) return defaultStyle_;
  const QString name = QString::fromUtf8(line.substr(1, close - 1));
  text = line.substr(close + 1);
  for (const auto& style : styles_)
    if (style.name.compare(name, Qt::CaseInsensitive) == 0) return style;
  return defaultStyle_;
}

TAAScrollText::RenderedLine TAAScrollText::Render(const std::string& line) const {
  std::string text;
  const LineStyle& style = StyleOf(line, text);
  const QFontMetrics metrics(style.font);
  RenderedLine out;
  // RowPitch is extra height in percent of the font's: a font height of 15 with a pitch of 20
  // gives 18.
  out.height = static_cast<int>(std::lround(metrics.height() * (100 + RowPitch) / 100.0));
  const int w = std::max(1, width());
  const QString qtext = QString::fromUtf8(text);
  // Centres the font's height in the line: 18 against 15 leaves 1 pixel above the ascent.
  const int baseline = (out.height - metrics.height()) / 2 + metrics.ascent();

  // The glyphs alone, as a mask for the fill and the shadow.
  QImage glyphs(w, out.height, QImage::Format_ARGB32_Premultiplied);
  glyphs.fill(Qt::transparent);
  {
    QPainter p(&glyphs);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(style.font);
    p.setPen(Qt::white);
    p.drawText(0, baseline, qtext);
  }
  QImage filled = glyphs;
  {
    QPainter p(&filled);
    // SourceIn keeps the glyphs' alpha and replaces their white, so the fill shows only where
    // there is text.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    if (style.gradient) {
      QLinearGradient g(0, baseline - metrics.ascent(), 0, baseline + metrics.descent());
      g.setColorAt(0, style.color);
      g.setColorAt(1, style.gradientEnd);
      p.fillRect(filled.rect(), g);
    } else {
      p.fillRect(filled.rect(), style.color);
    }
  }
  out.image = QImage(w, out.height, QImage::Format_ARGB32_Premultiplied);
  out.image.fill(Qt::transparent);
  QPainter p(&out.image);
  p.setOpacity(std::clamp(style.opacity, 0, 100) / 100.0);
  if (style.shadow) {
    // A positive blur gives a radius of at least 1: 5 becomes 1, 40 becomes 2.
    const int radius = style.blur <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(style.blur / 20.0)));
    p.drawImage(style.shadowOffset, BlurredAlpha(glyphs, radius));
  }
  p.drawImage(0, 0, filled);
  return out;
}

void TAAScrollText::Step() {
  // While a line rests, ticks only count down; the offset stays and nothing is repainted.
  if (pauseTicks_ > 0) {
    --pauseTicks_;
    return;
  }
  EnsureRendered();
  ++offset_;
  // The whole text plus the tail has gone by: it comes round again from the first line.
  if (offset_ >= contentHeight_ + TailSpace) offset_ = 0;
  // A line has reached the top: it rests there for a moment.
  int top = 0;
  for (const auto& line : rendered_) {
    top += line.height;
    if (top == offset_) {
      pauseTicks_ = RepeatDelay;
      break;
    }
  }
  update();
}

void TAAScrollText::EnsureRendered() {
  // An empty list also matches in size, but must go on so that contentHeight_ is reset to 0.
  if (rendered_.size() == lines_.size() && !lines_.empty()) return;
  rendered_.clear();
  contentHeight_ = 0;
  for (const auto& line : lines_) {
    rendered_.push_back(Render(line));
    contentHeight_ += rendered_.back().height;
  }
}

void TAAScrollText::paintEvent(QPaintEvent*) {
  EnsureRendered();
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const int cycle = contentHeight_ + TailSpace;
  // While scrolling, the first lines follow the tail again from below.
  for (int round = 0; round < (active_ ? 2 : 1); ++round) {
    // With offset 30 and a cycle of 100, the first round starts at -30 and the second at 70.
    int y = -offset_ + round * cycle;
    for (const auto& line : rendered_) {
      // Lines wholly above or below the widget are skipped, but still advance y.
      if (y + line.height > 0 && y < height()) p.drawImage(0, y, line.image);
      y += line.height;
    }
  }
}

}  // namespace news
