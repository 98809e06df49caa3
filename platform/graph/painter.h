// The drawing core of the graphics library: the drawing state and every
// primitive, on a Surface of one colour index per pixel. The library's public
// operations are a thin layer over this class.
//
// Coordinates: primitives take logical coordinates, relative to the origin of
// the viewport; end points and corners are inclusive. The painter turns them
// into device coordinates and clips, in one place: to the viewport rectangle
// when clipping is on, and always to the surface. Anything outside is simply
// not drawn; no coordinate is an error. Clipping never changes which pixels a
// primitive lights inside the clip, only whether they are written.
//
// Colours are written as their low four bits, as the 16-colour adapter keeps
// them; the colour values themselves are stored as given.
//
// Curves (circle, arc, ellipse and the outlines of the filled shapes) are thin
// and solid whatever the line style; lines, rectangles and the 3-D bar's edges
// follow the line style, thickness and write mode. Fills, curves, pixels and
// text always copy.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "graph/surface.h"
#include "graph/text_face.h"

namespace pc::graph {

enum class Clipping { Off, On };
enum class ViewportResult { Accepted, Refused };
enum class WriteMode { Copy, Xor };
enum class LineStyle { Solid, Dotted, Center, Dashed, User };
enum class LineThickness { Thin, Thick };
enum class FillStyle {
  Empty, Solid, Line, LightSlash, Slash, Backslash, LightBackslash,
  Hatch, CrossHatch, Interleave, WideDot, CloseDot, User
};
enum class ImageOp { Copy, Xor, Or, And, Not };
enum class HorizontalJustify { Left, Center, Right };
enum class VerticalJustify { Bottom, Center, Top };
enum class Bar3dTop { Without, With };

// Eight rows of a fill pattern, bit 7 the leftmost pixel; a set bit takes the
// fill colour, a clear one the background index. Patterns are anchored to the
// surface (device coordinates), so neighbouring fills line up.
using FillPattern = std::array<std::uint8_t, 8>;

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The library's coordinates are 16-bit signed: sums that the current position
// keeps wrap around as 16-bit values, computed wide so nothing overflows.
constexpr int wrap16(std::int64_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }
constexpr Point wrap16(std::int64_t x, std::int64_t y) { return {wrap16(x), wrap16(y)}; }

// A circle of radius r has the vertical radius r * x / y, rounded.
struct AspectRatio {
  int x = 1, y = 1;
};

// The aspect ratio of a screen of this size: square pixels except on the
// 640 x 350 screen, whose pixels are taller than wide.
AspectRatio default_aspect(int width, int height);

struct Viewport {
  Rect rect;  // device coordinates
  Clipping clipping = Clipping::On;
};

// Where the last arc, ellipse or slice began and ended (logical coordinates).
struct ArcCoords {
  Point centre, start, end;
};

class Painter {
 public:
  Painter() = default;
  explicit Painter(Surface surface) { reset(surface); }

  // Draws on `surface` with the state after the graphics start: colour 15,
  // background index 0, solid fill in 15, thin solid lines, copy mode, the
  // whole surface as viewport with clipping, position (0, 0), the surface's
  // default aspect ratio, text left and top, horizontal.
  void reset(Surface surface);
  // Draws on another surface (a display page) of the same size; the state stays.
  void set_surface(Surface surface) { m_surface = surface; }
  const Surface& surface() const { return m_surface; }

  // Viewport. A rectangle that is inverted or reaches beyond the surface is
  // refused: the whole surface becomes the drawing area, with clipping. An
  // accepted one moves the current position to its origin.
  ViewportResult set_viewport(int x1, int y1, int x2, int y2, Clipping clipping);
  Viewport viewport() const { return {m_view, m_clipping}; }

  // State.
  void set_colour(int colour) { m_colour = colour; }
  int colour() const { return m_colour; }
  void set_background_index(int index) { m_background = index; }
  int background_index() const { return m_background; }
  void set_write_mode(WriteMode mode) { m_write_mode = mode; }
  WriteMode write_mode() const { return m_write_mode; }
  // `user_pattern` (bit 15 first along the line) counts only for LineStyle::User.
  void set_line_style(LineStyle style, std::uint16_t user_pattern, LineThickness thickness);
  LineStyle line_style() const { return m_line_style; }
  std::uint16_t line_pattern() const { return m_line_pattern; }
  LineThickness line_thickness() const { return m_thickness; }
  void set_fill_style(FillStyle style, int colour);
  void set_fill_pattern(const FillPattern& pattern, int colour);  // FillStyle::User
  FillStyle fill_style() const { return m_fill_style; }
  int fill_colour() const { return m_fill_colour; }
  const FillPattern& fill_pattern() const { return m_fill_pattern; }
  static const FillPattern& standard_pattern(FillStyle style);
  void set_aspect_ratio(AspectRatio aspect) { m_aspect = aspect; }
  AspectRatio aspect_ratio() const { return m_aspect; }
  void set_text_justify(HorizontalJustify h, VerticalJustify v) { m_justify_h = h; m_justify_v = v; }
  HorizontalJustify text_justify_h() const { return m_justify_h; }
  VerticalJustify text_justify_v() const { return m_justify_v; }
  void set_text_direction(TextDirection direction) { m_direction = direction; }
  TextDirection text_direction() const { return m_direction; }

  // Current position (logical), a pair of 16-bit values: moves, relative
  // lines and text that carry it past 32,767 wrap it around.
  void move_to(int x, int y) { m_position = wrap16(x, y); }
  void move_rel(int dx, int dy) { m_position = wrap16(std::int64_t{m_position.x} + dx, std::int64_t{m_position.y} + dy); }
  Point position() const { return m_position; }

  // Pixels. get_pixel reads the surface whatever the clip; 0 outside it.
  void put_pixel(int x, int y, int colour);
  int get_pixel(int x, int y) const;

  // Lines, in the line style, thickness and write mode.
  void line(int x1, int y1, int x2, int y2);
  void line_to(int x, int y);
  void line_rel(int dx, int dy);
  void rectangle(int x1, int y1, int x2, int y2);

  // Curves. Angles are whole degrees anticlockwise from 3 o'clock; see
  // arc_range() in ellipse_points.h for how start and end are read.
  void circle(int x, int y, int radius);
  void arc(int x, int y, int start, int end, int radius);
  void ellipse(int x, int y, int start, int end, int rx, int ry);
  ArcCoords arc_coords() const { return m_arc; }

  // Filled shapes: the fill style inside, the current colour on the outline.
  void fill_ellipse(int x, int y, int rx, int ry);
  void pie_slice(int x, int y, int start, int end, int radius);
  void sector(int x, int y, int start, int end, int rx, int ry);
  void bar(int x1, int y1, int x2, int y2);
  void bar3d(int x1, int y1, int x2, int y2, int depth, Bar3dTop top);
  // Fills the area around the seed up to pixels of the border colour. A seed
  // outside the clip, or one that already has the border colour, fills nothing.
  void flood_fill(int x, int y, int border);

  // Clearing, to the background index; both move the position to (0, 0).
  void clear_surface();
  void clear_viewport();

  // Images. image_size() gives the bytes a block needs for the rectangle, or 0
  // when that exceeds 65,535. get_image() stores the rectangle (read from the
  // surface whatever the clip, 0 outside it) and fails, storing nothing, when
  // the block is too small or the size is 0. put_image() returns false when
  // the block is not an image or nothing could be drawn.
  static std::uint32_t image_size(int x1, int y1, int x2, int y2);
  bool get_image(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const;
  bool put_image(int x, int y, std::span<const std::uint8_t> block, ImageOp op);

  // Text: the face's box, placed by the justification around (x, y) and drawn
  // in the current colour, clipped. out_text draws at the current position and,
  // for horizontal left-justified text, moves it past the text.
  void out_text_xy(int x, int y, std::string_view text, const TextFace& face);
  void out_text(std::string_view text, const TextFace& face);
  // The top left corner of the box of `text` drawn at (x, y).
  Point text_box_origin(int x, int y, std::string_view text, const TextFace& face) const;

 private:
  friend class PainterTextSink;

  Rect clip_rect() const;
  std::uint8_t ink() const { return static_cast<std::uint8_t>(m_colour & 0x0F); }
  void draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, LineThickness thickness,
                 WriteMode mode, std::uint8_t colour);
  void draw_rectangle(const Rect& r, std::uint16_t pattern, LineThickness thickness, WriteMode mode);
  void draw_arc(int x, int y, int start, int end, int rx, int ry);
  enum class Radii { Without, With };
  void draw_filled_ellipse(int x, int y, int start, int end, int rx, int ry, Radii radii);
  void fill_rect(const Rect& device);

  Surface m_surface;
  Rect m_view;
  Clipping m_clipping = Clipping::On;
  int m_colour = 15;
  int m_background = 0;
  WriteMode m_write_mode = WriteMode::Copy;
  LineStyle m_line_style = LineStyle::Solid;
  std::uint16_t m_line_pattern = 0xFFFF;
  LineThickness m_thickness = LineThickness::Thin;
  FillStyle m_fill_style = FillStyle::Solid;
  FillPattern m_fill_pattern{};
  int m_fill_colour = 15;
  Point m_position;
  AspectRatio m_aspect;
  HorizontalJustify m_justify_h = HorizontalJustify::Left;
  VerticalJustify m_justify_v = VerticalJustify::Top;
  TextDirection m_direction = TextDirection::Horizontal;
  ArcCoords m_arc;

  // Flood fill scratch, kept between fills so that a fill allocates nothing.
  std::vector<std::uint8_t> m_flood_cells;
  std::vector<std::uint8_t> m_flood_rows;
  struct FloodSpan {
    int x1, x2, y, dy;
  };
  std::vector<FloodSpan> m_flood_stack;
};

}  // namespace pc::graph
