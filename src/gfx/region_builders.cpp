#include "gfx/region_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace gfx {
namespace {

// First pixel whose centre is at or right of x.
int PixelFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

void AppendMerged(std::vector<Region::Span>& spans, int left, int right) {
  if (left >= right) return;
  if (!spans.empty() && left <= spans.back().right) {
    spans.back().right = std::max(spans.back().right, right);
    return;
  }
  spans.push_back({left, right});
}

}  // namespace

Region MakeRectsRegion(const std::vector<Rect>& rects) {
  std::vector<const Rect*> live;
  live.reserve(rects.size());
  for (const Rect& r : rects)
    if (!r.Empty()) live.push_back(&r);
  std::sort(live.begin(), live.end(), [](const Rect* a, const Rect* b) { return a->top < b->top; });

  // The rectangles crossing the current band, kept sorted by left so that each band's spans
  // come out of one linear merge. A band ends at the next top or the nearest bottom, so the
  // edges need no sorting of their own. Rectangles entering together are sorted among
  // themselves and merged in, rather than inserted one by one into a long list.
  Region::RowWriter writer;
  std::vector<const Rect*> active, entering, joined;
  std::vector<Region::Span> merged;
  auto by_left = [](const Rect* a, const Rect* b) { return a->left < b->left; };
  std::size_t next = 0;
  int top = live.empty() ? 0 : live.front()->top;
  while (next < live.size() || !active.empty()) {
    std::erase_if(active, [top](const Rect* r) { return r->bottom <= top; });
    entering.clear();
    while (next < live.size() && live[next]->top <= top) entering.push_back(live[next++]);
    if (!entering.empty()) {
      std::sort(entering.begin(), entering.end(), by_left);
      joined.clear();
      std::merge(active.begin(), active.end(), entering.begin(), entering.end(),
                 std::back_inserter(joined), by_left);
      std::swap(active, joined);
    }
    if (active.empty() && next == live.size()) break;
    int bottom = next < live.size() ? live[next]->top : active.front()->bottom;
    merged.clear();
    // The rectangles come sorted by left, so each either joins the last span or starts one.
    if (!active.empty()) {
      Region::Span span{active.front()->left, active.front()->right};
      for (const Rect* r : active) {
        bottom = std::min(bottom, r->bottom);
        if (r->left <= span.right) {
          span.right = std::max(span.right, r->right);
        } else {
          merged.push_back(span);
          span = {r->left, r->right};
        }
      }
      merged.push_back(span);
    }
    writer.AddRows(top, bottom, merged);
    top = bottom;
  }
  return writer.Finish();
}

namespace {

// A rectangle whose corners are cut by quarter ellipses, row by row.
struct RoundRectShape {
  Rect r;
  double rx, ry, upper, lower;

  RoundRectShape(const Rect& box, int corner_width, int corner_height)
      : r(box),
        rx(std::clamp(corner_width, 0, box.Width()) / 2.0),
        ry(std::clamp(corner_height, 0, box.Height()) / 2.0),
        upper(box.top + ry),
        lower(box.bottom - ry) {}

  // The pixels of row y (inside the box) the shape covers, as left .. right; false for none.
  bool Row(int y, int& a, int& b) const {
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < upper) dy = upper - yc;
    else if (yc > lower) dy = yc - lower;
    double left = r.left, right = r.right;
    if (dy > 0) {
      const double t = dy / ry;
      if (t >= 1) return false;
      const double hw = rx * std::sqrt(1 - t * t);
      left = r.left + rx - hw;
      right = r.right - rx + hw;
    }
    a = PixelFrom(left);
    b = PixelFrom(right);
    return a < b;
  }
};

}  // namespace

Region MakeRoundRectRegion(const Rect& r, int corner_width, int corner_height) {
  Region::RowWriter writer;
  if (r.Empty()) return writer.Finish();
  const RoundRectShape shape(r, corner_width, corner_height);
  std::vector<Region::Span> spans(1);
  for (int y = r.top; y < r.bottom; ++y)
    if (shape.Row(y, spans[0].left, spans[0].right)) writer.AddRows(y, y + 1, spans);
  return writer.Finish();
}

Region MakeEllipsesUnion(const std::vector<Rect>& boxes) {
  // Row by row down the picture, over the ellipses crossing each row: their spans there are
  // sorted and joined, with no rectangle per row of every ellipse to sort first.
  std::vector<RoundRectShape> shapes;
  for (const Rect& box : boxes)
    if (!box.Empty()) shapes.emplace_back(box, box.Width(), box.Height());
  std::sort(shapes.begin(), shapes.end(),
            [](const RoundRectShape& a, const RoundRectShape& b) { return a.r.top < b.r.top; });
  Region::RowWriter writer;
  std::vector<const RoundRectShape*> active;
  std::vector<Region::Span> row, merged;
  std::size_t next = 0;
  int y = shapes.empty() ? 0 : shapes.front().r.top;
  while (next < shapes.size() || !active.empty()) {
    if (active.empty()) y = std::max(y, shapes[next].r.top);
    while (next < shapes.size() && shapes[next].r.top <= y) active.push_back(&shapes[next++]);
    row.clear();
    for (const RoundRectShape* shape : active) {
      int a, b;
      if (shape->Row(y, a, b)) row.push_back({a, b});
    }
    std::sort(row.begin(), row.end(),
              [](const Region::Span& a, const Region::Span& b) { return a.left < b.left; });
    merged.clear();
    for (const Region::Span& span : row) AppendMerged(merged, span.left, span.right);
    writer.AddRows(y, y + 1, merged);
    ++y;
    std::erase_if(active, [y](const RoundRectShape* shape) { return shape->r.bottom <= y; });
  }
  return writer.Finish();
}

Region MakeEllipseRegion(const Rect& box) {
  return MakeRoundRectRegion(box, box.Width(), box.Height());
}

namespace {

struct Edge {
  double x0, y0, slope;
  int ymin, ymax;  // rows whose pixel centre lies in [upper y, lower y)
  int dir;
  int contour;
};

void AddContour(const std::vector<Point>& vertices, int contour, std::vector<Edge>& edges) {
  const std::size_t n = vertices.size();
  if (n < 3) return;
  for (std::size_t i = 0; i < n; ++i) {
    Point a = vertices[i];
    Point b = vertices[(i + 1) % n];
    if (a.y == b.y) continue;
    int dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    Edge e{double(a.x), double(a.y), double(b.x - a.x) / double(b.y - a.y),
           PixelFrom(a.y), PixelFrom(b.y), dir, contour};
    if (e.ymin < e.ymax) edges.push_back(e);
  }
}

// Scanline fill over an edge table. Each contour keeps its own winding number; a pixel is
// inside when any contour winds around it, which makes several contours a union.
Region Rasterise(std::vector<Edge> edges, int contours) {
  Region::RowWriter writer;
  if (edges.empty()) return writer.Finish();
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ymin < b.ymin; });
  int bottom = INT32_MIN;
  for (const Edge& e : edges) bottom = std::max(bottom, e.ymax);
  // The edges that cross the row, in the order of their crossings.
  struct Crossing {
    const Edge* edge;
    double x;
  };
  std::vector<Crossing> active;
  std::vector<int> winding(static_cast<std::size_t>(contours), 0);
  std::vector<Region::Span> spans;
  std::size_t next = 0;
  for (int y = edges.front().ymin; y < bottom; ++y) {
    std::erase_if(active, [y](const Crossing& c) { return c.edge->ymax <= y; });
    while (next < edges.size() && edges[next].ymin <= y) active.push_back({&edges[next++], 0});
    if (active.empty()) {
      if (next < edges.size()) y = edges[next].ymin - 1;
      continue;
    }
    const double yc = y + 0.5;
    for (Crossing& c : active) c.x = c.edge->x0 + (yc - c.edge->y0) * c.edge->slope;
    // Crossings keep the order of the row above but where edges cross or start: an insertion
    // sort then costs little more than one pass. (Crossings at the same place give the same
    // spans in any order.)
    for (std::size_t i = 1; i < active.size(); ++i) {
      const Crossing c = active[i];
      std::size_t j = i;
      for (; j > 0 && active[j - 1].x > c.x; --j) active[j] = active[j - 1];
      active[j] = c;
    }
    spans.clear();
    int inside = 0;  // contours with a non-zero winding number here
    double start = 0;
    for (const Crossing& c : active) {
      int& w = winding[static_cast<std::size_t>(c.edge->contour)];
      const bool was = w != 0;
      w += c.edge->dir;
      const bool is = w != 0;
      if (was == is) continue;
      if (is && inside++ == 0) start = c.x;
      if (!is && --inside == 0) AppendMerged(spans, PixelFrom(start), PixelFrom(c.x));
    }
    writer.AddRows(y, y + 1, spans);
  }
  return writer.Finish();
}

}  // namespace

Region MakePolygonRegion(const std::vector<Point>& vertices) {
  std::vector<Edge> edges;
  AddContour(vertices, 0, edges);
  return Rasterise(std::move(edges), 1);
}

Region MakePolygonsUnion(const std::vector<std::vector<Point>>& polygons) {
  std::vector<Edge> edges;
  for (std::size_t i = 0; i < polygons.size(); ++i) AddContour(polygons[i], static_cast<int>(i), edges);
  return Rasterise(std::move(edges), static_cast<int>(polygons.size()));
}

}  // namespace gfx
