// Auto plot: draws the graph of cos(x / 2) + sin(x) over [-10, 10], scaled
// so that the sampled curve fills the whole graphics screen, with two
// light-grey axes and their arrow heads, then waits for Enter on standard
// input and ends. PlotFunction takes the function as a parameter, so any
// function of one real number can be plotted with it.
//
// Keys: Enter ends the program.
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::graph;
using namespace pc::system;

void StartGraphics() {
  Integer GraphDriver = 0;
  Integer GraphMode = 0;
  InitGraph(GraphDriver, GraphMode, "c:\\PC\\GFX");
  SetColor(15);
}

// The axes lie where x = 0 and y = 0 fall, or along the screen's edge on the
// side of 0 when the interval or the range lies wholly on one side of it. An
// interval or range that ends at 0 counts as lying on one side: its axis goes
// to that edge (column 1 for a = 0, GetMaxX for b = 0, row 1 for ymax = 0,
// GetMaxY for ymin = 0).
void DrawAxes(Real a, Real b, Real ymin, Real ymax) {
  const Word savedColour = GetColor();
  SetColor(7);
  const Real kx = GetMaxX() / (b - a);
  const Real ky = GetMaxY() / (ymax - ymin);
  Integer axisX = 0, axisY = 0;
  if (b > 0 && a < 0) axisX = static_cast<Integer>(Round((0 - a) * kx));
  if (b <= 0) axisX = GetMaxX();
  if (a >= 0) axisX = 1;
  if (ymin < 0 && ymax > 0) axisY = static_cast<Integer>(Round(ky * ymax));
  if (ymin >= 0) axisY = GetMaxY();
  if (ymax <= 0) axisY = 1;

  const Integer maxX = GetMaxX(), maxY = GetMaxY();
  Line(1, axisY, maxX, axisY);
  Line(static_cast<Integer>(maxX - 4), static_cast<Integer>(axisY + 5), maxX, axisY);
  Line(static_cast<Integer>(maxX - 4), static_cast<Integer>(axisY - 5), maxX, axisY);
  Line(axisX, 1, axisX, maxY);
  Line(static_cast<Integer>(axisX - 5), 5, axisX, 1);
  Line(static_cast<Integer>(axisX + 5), 5, axisX, 1);
  SetColor(savedColour);
}

// Samples f at a and at every running sum of steps up to b + h, first to find
// its range, then to draw the curve through the same samples. f is called
// anew wherever its value is needed. Requires a < b.
void PlotFunction(Real (*f)(Real), Real a, Real b) {
  const Real h = (b - a) / (GetMaxY() - 40);
  Real x = a;
  Real ymax = f(a);
  Real ymin = f(a);
  while (x <= b + h) {
    if (f(x) > ymax) ymax = f(x);
    if (f(x) < ymin) ymin = f(x);
    x = x + h;
  }
  const Real kx = GetMaxX() / (b - a);
  const Real ky = GetMaxY() / (ymax - ymin);
  DrawAxes(a, b, ymin, ymax);

  Boolean first = true;
  x = a;
  while (x <= b + h) {
    const Integer px = static_cast<Integer>(Round((x - a) * kx));
    const Integer py = static_cast<Integer>(Round((ymax - f(x)) * ky));
    if (first) MoveTo(px, py);
    LineTo(px, py);
    x = x + h;
    first = false;
  }
}

Real SampleFunction(Real x) {
  const Real c = Cos(x / 2.0);
  const Real s = Sin(x);
  return c + s;
}

void AutoPlot() {
  StartGraphics();
  PlotFunction(SampleFunction, -10.0, 10.0);
  ReadLn();
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, AutoPlot); }
