// Text through a face: the justification places the face's box around the
// given point, and the face draws into a sink that paints in the current
// colour, thin, solid and copied whatever the line style and write mode, and
// clips. Logical coordinates.
//
// The point (x, y) is, horizontally, the box's first column (left), the
// column just right of its middle (centre: the box starts width / 2 to the
// left) or its last column (right); vertically its first row (top), the row
// just below its middle (centre) or its last row (bottom). Justification works
// on the screen's axes in both directions: a vertical text's box is height()
// wide and width(text) high.
#include "graph/painter.h"
#include "graph/pixel_sink.h"

namespace pc::graph {

class PainterTextSink final : public TextSink {
 public:
  explicit PainterTextSink(Painter& painter) : m_painter(painter) {}

  void line(int x1, int y1, int x2, int y2) override {
    const Rect& v = m_painter.m_view;
    m_painter.draw_line(x1 + v.x1, y1 + v.y1, x2 + v.x1, y2 + v.y1, 0xFFFF, LineThickness::Thin,
                        WriteMode::Copy, m_painter.ink());
  }

  void block(int x1, int y1, int x2, int y2) override {
    const Rect& v = m_painter.m_view;
    const Rect r = Rect{std::min(x1, x2) + v.x1, std::min(y1, y2) + v.y1, std::max(x1, x2) + v.x1,
                        std::max(y1, y2) + v.y1}
                       .intersect(m_painter.clip_rect());
    if (r.empty() || !m_painter.m_surface.pixels) return;
    const PixelSink sink(m_painter.m_surface, m_painter.ink(), WriteMode::Copy);
    for (int y = r.y1; y <= r.y2; ++y) sink.span(r.x1, r.x2, y);
  }

 private:
  Painter& m_painter;
};

Point Painter::text_box_origin(int x, int y, std::string_view text, const TextFace& face) const {
  const int w = face.width(text), h = face.height();
  const bool horizontal = m_direction == TextDirection::Horizontal;
  const int box_w = horizontal ? w : h, box_h = horizontal ? h : w;
  Point o{x, y};
  if (m_justify_h == HorizontalJustify::Center) o.x -= box_w / 2;
  if (m_justify_h == HorizontalJustify::Right) o.x -= box_w - 1;
  if (m_justify_v == VerticalJustify::Center) o.y -= box_h / 2;
  if (m_justify_v == VerticalJustify::Bottom) o.y -= box_h - 1;
  return o;
}

void Painter::out_text_xy(int x, int y, std::string_view text, const TextFace& face) {
  if (text.empty()) return;
  const Point o = text_box_origin(x, y, text, face);
  PainterTextSink sink(*this);
  face.draw(text, o.x, o.y, m_direction, sink);
}

void Painter::out_text(std::string_view text, const TextFace& face) {
  out_text_xy(m_position.x, m_position.y, text, face);
  if (m_direction == TextDirection::Horizontal && m_justify_h == HorizontalJustify::Left)
    m_position.x = wrap16(std::int64_t{m_position.x} + face.width(text));
}

}  // namespace pc::graph
