// Frames: 15 rectangles of 50 x 60 pixels in a cascade from the top left,
// each 30 to the right of and 25 below the one before, in the colours 1 to 15;
// each is drawn over the one before where they cross. Then waits for Enter on
// standard input and ends, leaving the picture on the screen. When the
// graphics screen cannot start it ends at once.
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
Integer I;
Integer X;
Integer Y;

// The rectangle between the corners, in the current colour: left, right,
// bottom, top.
void Frame(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Line(X1, Y1, X1, Y2);
  Line(X2, Y1, X2, Y2);
  Line(X1, Y2, X2, Y2);
  Line(X1, Y1, X2, Y1);
}

void Frames() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  for (I = 1; I <= 15; ++I) {
    X = 30 * I;
    Y = 25 * I;
    SetColor(I);
    Frame(X, Y, X + 50, Y + 60);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Frames); }
