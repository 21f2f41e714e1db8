#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace news {

// How a line of one named style is drawn.
struct LineStyle {
  QString name;  // matched without regard to case
  QFont font;
  QColor color = Qt::white;
  int opacity = 100;         // percent
  bool shadow = false;
  QPoint shadowOffset{1, 1};
  int blur = 0;              // softness of the shadow, 0..100
  bool gradient = false;     // top to bottom, from `color` to `gradientEnd`
  QColor gradientEnd;
};

// Anti-aliased text lines on black, each drawn in the style its leading tag names ("<Title1>"),
// scrolling upwards line by line while active.
class TAAScrollText : public QWidget {
 public:
  explicit TAAScrollText(QWidget* parent);

  // The style of lines without a known tag.
  void SetDefaultStyle(const LineStyle& style);
  void AddStyle(const LineStyle& style);

  void SetLines(const std::vector<std::string>& lines);
  const std::vector<std::string>& Lines() const { return lines_; }

  // Scrolling on or off; off puts the first line back at the top.
  void SetActive(bool active);
  bool Active() const { return active_; }
  int ScrollPosition() const { return offset_; }

  // In milliseconds per pixel; in steps of the scroll delay at each line; pixels after the last
  // line before the first comes round again; extra line spacing in percent of the font height.
  int ScrollDelay = 30;
  int RepeatDelay = 10;
  int TailSpace = 80;
  int RowPitch = 50;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct RenderedLine {
    QImage image;
    int height = 0;
  };
  const LineStyle& StyleOf(const std::string& line, std::string& text) const;
  RenderedLine Render(const std::string& line) const;
  void EnsureRendered();
  void Step();

  LineStyle defaultStyle_;
  std::vector<LineStyle> styles_;
  std::vector<std::string> lines_;
  std::vector<RenderedLine> rendered_;
  int contentHeight_ = 0;
  int offset_ = 0;
  int pauseTicks_ = 0;
  bool active_ = false;
  QTimer scrollTimer_;
};

}  // namespace news
