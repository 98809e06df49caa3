// Input plot: asks on standard output for the screen position of the origin,
// the scales in pixels per unit along x and y, the domain of x with its step
// and a colour, reads them from standard input, then draws two axes through
// the origin and one point of y = sin x for each step of x, leaving out the
// points that fall off the screen. Waits for Enter and ends.
//
// Input: whole numbers for the origin, the scales and the colour, real
// numbers for the domain and the step, separated by blanks or line ends.
// Keys: Enter ends the program.
#include <cstdint>

#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::graph;
using namespace pc::system;

// The program's names live in a namespace of their own, since the C library
// declares a function y0 of its own in the global namespace.
namespace input_plot {

// The program's state.
Integer x0, y0;  // the origin's column and row
Integer mx, my;  // pixels per unit
Real x1, x2;     // the domain of x
Real h;          // the step of x
Integer pointColour;
Integer GraphDriver, GraphMode;
Integer maxX, maxY;
Real x, y;
// Wide enough that the origin plus a 32-bit scaled value cannot overflow.
std::int64_t px, py;

// True when half the step vanishes against v. Reals lie further apart the
// larger they are, so x would stall near v; testing with half the step also
// refuses a step that rounding could stall midway through the domain. The
// size test comes first and keeps the sum in the real range.
Boolean StepTooSmallAt(Real v) {
  const Real half = h / 2;
  return half < Abs(v) * 1e-15 && v + half == v;
}

// A domain from x1 up to x2 needs a step that moves x at every point of it;
// with x1 > x2 no point is plotted and any step will do.
Boolean StepAccepted() {
  if (x1 > x2) return true;
  if (h <= 0) {
    WriteLn("Шаг должен быть больше нуля "_cp866);
    return false;
  }
  if (StepTooSmallAt(x1) || StepTooSmallAt(x2)) {
    WriteLn("Шаг слишком мал для такой области "_cp866);
    return false;
  }
  return true;
}

void InputPlot() {
  WriteLn("Введите координаты центра "_cp866);
  ReadLn(x0, y0);
  WriteLn("Введите масштаб по X и Y: "_cp866);
  ReadLn(mx, my);
  do {
    WriteLn("Введите область задания функции по X и шаг: "_cp866);
    ReadLn(x1, x2, h);
  } while (!StepAccepted());
  WriteLn("Введите цвет изображения\u00A0: "_cp866);
  ReadLn(pointColour);

  GraphDriver = 0;
  GraphMode = 0;
  InitGraph(GraphDriver, GraphMode, "");
  maxX = GetMaxX();
  maxY = GetMaxY();
  Line(10, y0, static_cast<Integer>(maxX - 10), y0);
  Line(x0, 10, x0, static_cast<Integer>(maxY - 10));

  // Scaled values are truncated towards zero, so points on either side of
  // the origin lean towards it; y grows upwards from the origin.
  x = x1;
  while (x <= x2) {
    y = Sin(x);
    px = x0 + static_cast<std::int64_t>(Trunc(mx * x));
    py = y0 - static_cast<std::int64_t>(Trunc(my * y));
    if (0 <= px && px <= maxX && 0 <= py && py <= maxY)
      PutPixel(static_cast<Integer>(px), static_cast<Integer>(py), static_cast<Word>(pointColour));
    x = x + h;
  }

  ReadLn();
  CloseGraph();
}

}  // namespace input_plot

int main(int argc, char** argv) { return RunProgram(argc, argv, input_plot::InputPlot); }
