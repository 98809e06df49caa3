// The painter's state: defaults, viewport and clipping, styles and patterns,
// single pixels and clearing. Logical coordinates in, clipped here; see
// painter.h for the conventions shared by every primitive.
#include "graph/painter.h"

#include <cstring>

#include "graph/pixel_sink.h"

namespace pc::graph {

namespace {

// Line styles, bit 15 first along the line.
constexpr std::uint16_t dotted_line = 0xCCCC;  // two on, two off
constexpr std::uint16_t center_line = 0xFE38;  // long dash, short dash
constexpr std::uint16_t dashed_line = 0xFF00;  // eight on, eight off

// The standard fill patterns, bit 7 leftmost, top row first.
constexpr FillPattern standard_patterns[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: background only
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // line: thin horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash: thin lines rising to the right
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slash: thick lines rising to the right
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // backslash: thick lines falling to the right
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslash: thin lines falling to the right
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch: a square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch: diagonal grid
    {0xF0, 0xF0, 0x0F, 0x0F, 0xF0, 0xF0, 0x0F, 0x0F},  // interleave: staggered dashes
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dot: sparse dots
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},  // close dot: every other pixel of every other row
};

}  // namespace

AspectRatio default_aspect(int width, int height) {
  // The 640 x 350 picture fills the same 4:3 screen as 640 x 480, so a pixel
  // is (4 / 350) / (3 / 640) = 1.371 times as tall as wide: a round circle is
  // 350 x 4 / (640 x 3) = 35/48 (0.729) as many pixels high as wide.
  if (width == 640 && height == 350) return {35, 48};
  return {1, 1};
}

const FillPattern& Painter::standard_pattern(FillStyle style) {
  const int i = static_cast<int>(style);
  if (i < 0 || i >= static_cast<int>(std::size(standard_patterns))) return standard_patterns[1];
  return standard_patterns[i];
}

void Painter::reset(Surface surface) {
  m_surface = surface;
  m_view = surface.bounds();
  m_clipping = Clipping::On;
  m_colour = 15;
  m_background = 0;
  m_write_mode = WriteMode::Copy;
  set_line_style(LineStyle::Solid, 0xFFFF, LineThickness::Thin);
  set_fill_style(FillStyle::Solid, 15);
  m_position = {0, 0};
  m_aspect = default_aspect(surface.width, surface.height);
  m_justify_h = HorizontalJustify::Left;
  m_justify_v = VerticalJustify::Top;
  m_direction = TextDirection::Horizontal;
  m_arc = {};
}

ViewportResult Painter::set_viewport(int x1, int y1, int x2, int y2, Clipping clipping) {
  const Rect r{x1, y1, x2, y2};
  if (r.empty() || r.intersect(m_surface.bounds()) != r) {
    m_view = m_surface.bounds();
    m_clipping = Clipping::On;
    return ViewportResult::Refused;
  }
  m_view = r;
  m_clipping = clipping;
  m_position = {0, 0};
  return ViewportResult::Accepted;
}

Rect Painter::clip_rect() const {
  return m_clipping == Clipping::On ? m_view.intersect(m_surface.bounds()) : m_surface.bounds();
}

void Painter::set_line_style(LineStyle style, std::uint16_t user_pattern, LineThickness thickness) {
  m_line_style = style;
  m_thickness = thickness;
  switch (style) {
    case LineStyle::Solid: m_line_pattern = 0xFFFF; break;
    case LineStyle::Dotted: m_line_pattern = dotted_line; break;
    case LineStyle::Center: m_line_pattern = center_line; break;
    case LineStyle::Dashed: m_line_pattern = dashed_line; break;
    case LineStyle::User: m_line_pattern = user_pattern; break;
  }
}

void Painter::set_fill_style(FillStyle style, int colour) {
  m_fill_style = style;
  m_fill_colour = colour;
  if (style != FillStyle::User) m_fill_pattern = standard_pattern(style);
}

void Painter::set_fill_pattern(const FillPattern& pattern, int colour) {
  m_fill_style = FillStyle::User;
  m_fill_pattern = pattern;
  m_fill_colour = colour;
}

void Painter::put_pixel(int x, int y, int colour) {
  const int dx = x + m_view.x1, dy = y + m_view.y1;
  if (!clip_rect().contains(dx, dy)) return;
  PixelSink(m_surface, static_cast<std::uint8_t>(colour & 0x0F), WriteMode::Copy).plot(dx, dy);
}

int Painter::get_pixel(int x, int y) const {
  const int dx = x + m_view.x1, dy = y + m_view.y1;
  if (!m_surface.bounds().contains(dx, dy)) return 0;
  return m_surface.row(dy)[dx];
}

void Painter::clear_surface() {
  if (m_surface.pixels) std::memset(m_surface.pixels, m_background & 0x0F, m_surface.size());
  m_position = {0, 0};
}

void Painter::clear_viewport() {
  const Rect r = m_view.intersect(m_surface.bounds());
  const PixelSink sink(m_surface, static_cast<std::uint8_t>(m_background & 0x0F), WriteMode::Copy);
  for (int y = r.y1; y <= r.y2 && !r.empty(); ++y) sink.span(r.x1, r.x2, y);
  m_position = {0, 0};
}

}  // namespace pc::graph
