// The turtle-graphics library's public operations (see pc/turtle.h for the
// coordinates, the window and its edges).
//
// Turtle positions are kept as reals so that turns other than right angles
// do not drift; a position becomes a screen pixel by rounding halves up, so
// moving a position by whole window sizes moves its pixel by the same.
// Lines are Bresenham's between the rounded end points, lit through the
// graphics library's pixel sink: clipped to the window by step range, or
// with wrapping walked whole, each pixel moved into the window. The turtle's
// shape is taken away before anything is drawn and put back after.
#include "pc/turtle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "graph/line_walk.h"
#include "graph/pixel_sink.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "system/pc.h"

namespace pc::turtle {

namespace {

using graph::Point;
using graph::Rect;

constexpr std::uint8_t k_turtle_colour = 3;
// The shape in pixels, x to the turtle's right and y ahead: a triangle
// pointing along the heading around the turtle's position.
constexpr double k_tip = 6, k_tail = -4, k_half_base = 4;
// Pixel coordinates are kept this far from the limits of int.
constexpr double k_far = 1 << 30;

State& ts() { return the_pc().turtle; }

// The CGA page, or none while another mode is shown.
std::optional<graph::Surface> screen() {
  machine::Video& v = the_machine().video;
  if (v.mode() != machine::VideoMode::Cga320x200) return std::nullopt;
  return graph::Surface{v.page(0), v.info().width, v.info().height};
}

Rect clip_rect(const graph::Surface& surface) { return ts().window.rect().intersect(surface.bounds()); }

int to_pixel(double v) { return static_cast<int>(std::floor(std::clamp(v, -k_far, k_far) + 0.5)); }

// The screen pixel of a turtle position.
Point pixel_of(double x, double y) {
  const Window& w = ts().window;
  return {to_pixel(w.x + x), to_pixel(w.y - y)};
}

int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

struct Direction {
  double ahead_x, ahead_y;  // a step along the heading, turtle coordinates
};

// Right angles exactly, so that squares stay on whole pixels.
Direction direction_of(int heading) {
  switch (heading) {
    case 0: return {0, 1};
    case 90: return {1, 0};
    case 180: return {0, -1};
    case 270: return {-1, 0};
    default: {
      const double rad = heading * std::numbers::pi / 180;
      return {std::sin(rad), std::cos(rad)};
    }
  }
}

// Lights the line between two screen pixels in `colour`, inside the window.
void draw_line(Point a, Point b, std::uint8_t colour) {
  const std::optional<graph::Surface> surface = screen();
  if (!surface) return;
  const Rect clip = clip_rect(*surface);
  if (clip.empty()) return;
  const graph::PixelSink sink(*surface, colour, graph::WriteMode::Copy);
  const graph::LineWalk walk(a.x, a.y, b.x, b.y);
  if (ts().edges == Edges::Clip) {
    const graph::StepRange t = walk.steps_inside(clip);
    walk.walk(t.first, t.last, [&](int x, int y, std::int64_t) { sink.plot(x, y); });
    return;
  }
  const Rect win = ts().window.rect();
  walk.walk(0, walk.steps(), [&](int x, int y, std::int64_t) {
    x -= floor_div(x - win.x1, win.width()) * win.width();
    y -= floor_div(y - win.y1, win.height()) * win.height();
    if (clip.contains(x, y)) sink.plot(x, y);
  });
}

// With wrapping, a turtle outside the window moves whole window sizes over
// until its pixel lies inside.
void bring_inside() {
  State& s = ts();
  if (s.edges != Edges::Wrap) return;
  const Rect win = s.window.rect();
  const Point p = pixel_of(s.x, s.y);
  s.x -= static_cast<double>(floor_div(p.x - win.x1, win.width())) * win.width();
  s.y += static_cast<double>(floor_div(p.y - win.y1, win.height())) * win.height();
}

void xor_drawn() {
  const std::optional<graph::Surface> surface = screen();
  if (!surface) return;
  const graph::PixelSink sink(*surface, k_turtle_colour, graph::WriteMode::Xor);
  for (const Point& p : ts().drawn) sink.plot(p.x, p.y);
}

void take_turtle_away() {
  xor_drawn();
  ts().drawn.clear();
}

// The shape's outline, each pixel once (exclusive-or would take a pixel lit
// twice away again), inside the window.
void put_turtle() {
  State& s = ts();
  const std::optional<graph::Surface> surface = screen();
  if (s.visibility == Visibility::Hidden || !surface) return;
  const Direction d = direction_of(s.heading);
  // The turtle's right is the heading turned clockwise by a right angle.
  const auto corner = [&](double right, double ahead) {
    return pixel_of(s.x + right * d.ahead_y + ahead * d.ahead_x, s.y - right * d.ahead_x + ahead * d.ahead_y);
  };
  const Point corners[] = {corner(0, k_tip), corner(k_half_base, k_tail), corner(-k_half_base, k_tail)};
  const Rect clip = clip_rect(*surface);
  std::vector<Point>& drawn = s.drawn;
  drawn.clear();
  for (int i = 0; i < 3; ++i) {
    const Point a = corners[i], b = corners[(i + 1) % 3];
    const graph::LineWalk walk(a.x, a.y, b.x, b.y);
    const graph::StepRange t = walk.steps_inside(clip);
    walk.walk(t.first, t.last, [&](int x, int y, std::int64_t) { drawn.push_back({x, y}); });
  }
  const auto before = [](const Point& p, const Point& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
  std::sort(drawn.begin(), drawn.end(), before);
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  xor_drawn();
}

void shown_changed() {
  machine::Machine& m = the_machine();
  m.video.touch();
  m.service();
}

// After a move or turn: the turtle back on the screen, then the pause.
void moved() {
  put_turtle();
  shown_changed();
  const State& s = ts();
  if (s.visibility == Visibility::Shown && s.delay_ms > 0) crt::Delay(static_cast<Word>(s.delay_ms));
}

void turn(int degrees) {
  State& s = ts();
  take_turtle_away();
  s.heading = ((s.heading + degrees) % 360 + 360) % 360;
  moved();
}

void go_home() {
  State& s = ts();
  s.x = s.y = 0;
  s.heading = 0;
}

}  // namespace

void GraphColorMode() {
  if (the_pc().graph.active) graph::CloseGraph();
  the_machine().video.set_mode(machine::VideoMode::Cga320x200);
  ts() = State{};
  crt::DirectVideo = false;
  shown_changed();
}

void ShowTurtle() {
  State& s = ts();
  if (s.visibility == Visibility::Shown) return;
  s.visibility = Visibility::Shown;
  put_turtle();
  shown_changed();
}

void TurtleDelay(Integer ms) { ts().delay_ms = std::max<int>(ms, 0); }

void SetPosition(Integer x, Integer y) {
  State& s = ts();
  take_turtle_away();
  s.x = x;
  s.y = y;
  bring_inside();
  moved();
}

void Forward(Integer distance) {
  State& s = ts();
  take_turtle_away();
  const Direction d = direction_of(s.heading);
  const double x = s.x + distance * d.ahead_x, y = s.y + distance * d.ahead_y;
  draw_line(pixel_of(s.x, s.y), pixel_of(x, y), s.pen);
  s.x = x;
  s.y = y;
  bring_inside();
  moved();
}

void TurnLeft(Integer angle) { turn(-angle); }
void TurnRight(Integer angle) { turn(angle); }

void SetPenColor(Integer colour) { ts().pen = static_cast<std::uint8_t>(colour & 3); }

void TurtleWindow(Integer x, Integer y, Integer w, Integer h) {
  State& s = ts();
  take_turtle_away();
  s.window = {x, y, std::max<int>(w, 1), std::max<int>(h, 1)};
  go_home();
  put_turtle();
  shown_changed();
}

void Home() {
  take_turtle_away();
  go_home();
  moved();
}

void Wrap() { ts().edges = Edges::Wrap; }
void NoWrap() { ts().edges = Edges::Clip; }

}  // namespace pc::turtle
