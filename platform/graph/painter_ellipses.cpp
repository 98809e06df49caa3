// Circles, arcs, ellipses and the filled shapes built on them (filled
// ellipse, pie slice, sector), all from the one midpoint-ellipse generator.
// Logical coordinates for the centre; radii in pixels, a negative radius draws
// nothing; angles as ArcRange reads them. Circle, arc and pie slice take the
// vertical radius from the aspect ratio; ellipse, sector and filled ellipse
// take both radii as given. Clipped here, pixel by pixel (or span by span), so
// the clip never moves a pixel. Outlines are thin, solid and copied in the
// current colour; fills use the fill style, anchored to the surface.
#include <cstdlib>

#include "graph/ellipse_points.h"
#include "graph/painter.h"
#include "graph/pixel_sink.h"

namespace pc::graph {

namespace {

int aspect_radius(int r, AspectRatio a) {
  if (a.x <= 0 || a.y <= 0) return r;
  return static_cast<int>((2 * std::int64_t{r} * a.x + a.y) / (2 * std::int64_t{a.y}));
}

Point arc_end(int cx, int cy, double angle, int rx, int ry) {
  int x = 0, y = 0;
  ArcRange::point_at(angle, rx, ry, x, y);
  return {cx + x, cy - y};
}

}  // namespace

void Painter::circle(int x, int y, int radius) {
  if (radius < 0) return;
  draw_arc(x, y, 0, 360, radius, aspect_radius(radius, m_aspect));
}

void Painter::arc(int x, int y, int start, int end, int radius) {
  if (radius < 0) return;
  draw_arc(x, y, start, end, radius, aspect_radius(radius, m_aspect));
}

void Painter::ellipse(int x, int y, int start, int end, int rx, int ry) {
  if (rx < 0 || ry < 0) return;
  draw_arc(x, y, start, end, rx, ry);
}

void Painter::fill_ellipse(int x, int y, int rx, int ry) {
  if (rx < 0 || ry < 0) return;
  draw_filled_ellipse(x, y, 0, 360, rx, ry, Radii::Without);
}

void Painter::pie_slice(int x, int y, int start, int end, int radius) {
  if (radius < 0) return;
  draw_filled_ellipse(x, y, start, end, radius, aspect_radius(radius, m_aspect), Radii::With);
}

void Painter::sector(int x, int y, int start, int end, int rx, int ry) {
  if (rx < 0 || ry < 0) return;
  draw_filled_ellipse(x, y, start, end, rx, ry, Radii::With);
}

// Midpoint ellipse, each quadrant point mirrored into the four quadrants and
// kept when it lies on the arc and in the clip. Logical centre.
void Painter::draw_arc(int x, int y, int start, int end, int rx, int ry) {
  const ArcRange range = ArcRange::of(start, end);
  m_arc = {{x, y}, arc_end(x, y, range.start, rx, ry), arc_end(x, y, range.end, rx, ry)};
  const Rect clip = clip_rect();
  if (clip.empty() || !m_surface.pixels) return;
  const int cx = x + m_view.x1, cy = y + m_view.y1;
  const PixelSink sink(m_surface, ink(), WriteMode::Copy);
  if (!range.full && range.start == range.end) {
    const Point p{m_arc.start.x + m_view.x1, m_arc.start.y + m_view.y1};
    if (clip.contains(p.x, p.y)) sink.plot(p.x, p.y);
    return;
  }
  const auto mirrored = [&](auto&& put) {
    ellipse_quadrant(rx, ry, [&](int px, int py) {
      put(px, py);
      if (px != 0) put(-px, py);
      if (py != 0) put(px, -py);
      if (px != 0 && py != 0) put(-px, -py);
    });
  };
  if (range.full && clip.contains(cx - rx, cy - ry) && clip.contains(cx + rx, cy + ry)) {
    // Wholly inside: every point lands, addressed from the centre. The
    // lambda holds copies, so the byte stores cannot make it reload them.
    const PixelSink at = sink;
    std::uint8_t* const centre = at.address(cx, cy);
    const std::ptrdiff_t width = m_surface.width;
    const std::uint8_t colour = at.colour();
    mirrored([=](int px, int py) { at.combine(centre + px - py * width, colour); });
    return;
  }
  mirrored([&](int px, int py) {
    if (!range.contains(px, py, rx, ry)) return;
    const int dx = cx + px, dy = cy - py;
    if (clip.contains(dx, dy)) sink.plot(dx, dy);
  });
}

// Scanline fill of the midpoint ellipse: each row spans the widest outline
// point of that row, keeping the pixels that lie in the slice; then the
// outline, and for a slice its two radii. Logical centre.
void Painter::draw_filled_ellipse(int x, int y, int start, int end, int rx, int ry, Radii radii) {
  const ArcRange range = ArcRange::of(start, end);
  const Rect clip = clip_rect();
  if (!clip.empty() && m_surface.pixels) {
    const int cx = x + m_view.x1, cy = y + m_view.y1;
    const PixelSink fill(m_surface, m_fill_pattern, static_cast<std::uint8_t>(m_fill_colour & 0x0F),
                         static_cast<std::uint8_t>(m_background & 0x0F), WriteMode::Copy);
    const auto row = [&](int py, int half) {
      const int dy = cy - py;
      if (dy < clip.y1 || dy > clip.y2) return;
      const int first = std::max(-half, clip.x1 - cx), last = std::min(half, clip.x2 - cx);
      if (first > last) return;
      if (range.full) return fill.span(cx + first, cx + last, dy);
      int run = 0;
      bool open = false;
      for (int px = first; px <= last; ++px) {
        const bool keep = range.contains(px, py, rx, ry);
        if (keep && !open) run = px, open = true;
        else if (!keep && open) fill.span(cx + run, cx + px - 1, dy), open = false;
      }
      if (open) fill.span(cx + run, cx + last, dy);
    };
    int row_y = ry, row_half = 0;
    ellipse_quadrant(rx, ry, [&](int px, int py) {
      if (py != row_y) {
        row(row_y, row_half);
        if (row_y != 0) row(-row_y, row_half);
        row_y = py;
      }
      row_half = px;
    });
    row(row_y, row_half);
    if (row_y != 0) row(-row_y, row_half);
  }
  draw_arc(x, y, start, end, rx, ry);
  if (radii == Radii::With && !range.full) {
    const ArcCoords a = m_arc;
    const int ox = m_view.x1, oy = m_view.y1;
    draw_line(a.centre.x + ox, a.centre.y + oy, a.start.x + ox, a.start.y + oy, 0xFFFF, LineThickness::Thin,
              WriteMode::Copy, ink());
    draw_line(a.centre.x + ox, a.centre.y + oy, a.end.x + ox, a.end.y + oy, 0xFFFF, LineThickness::Thin,
              WriteMode::Copy, ink());
  }
}

}  // namespace pc::graph
