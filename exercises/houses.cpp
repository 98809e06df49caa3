// Houses: a grid of 30 houses, six columns of five, each a red wall with a
// white-framed window of three black panes under a blue roof. Then waits for
// Enter on standard input and ends, leaving the picture on the screen. When
// the graphics screen cannot start it ends at once.
//
// Keys: Enter ends the program.
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::graph;
using namespace pc::system;

Integer GraphDriver;
Integer GraphMode;
Integer Col;
Integer Row;

// One house, 60 wide and 70 high; (X, Y) is the bottom left corner of its
// wall. The fills spread up to the white outlines, so the window's panes stay
// black.
void House(Integer X, Integer Y) {
  Rectangle(X, Y, X + 60, Y - 40);
  MoveTo(X, Y - 40);
  LineRel(30, -30);
  LineRel(30, 30);
  Rectangle(X + 22, Y - 31, X + 38, Y - 9);
  MoveTo(X + 30, Y - 20);
  LineRel(0, 11);
  MoveTo(X + 22, Y - 20);
  LineRel(16, 0);
  SetFillStyle(1, 4);
  FloodFill(X + 1, Y - 1, 15);
  SetFillStyle(1, 1);
  FloodFill(X + 30, Y - 41, 15);
}

void Houses() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  for (Col = 1; Col <= 6; ++Col)
    for (Row = 1; Row <= 5; ++Row) House(80 * Col, 80 * Row);
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Houses); }
