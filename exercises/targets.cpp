// Targets: 11 targets on the diagonal from the bottom left to the top right,
// 35 pixels apart, each later one over the ones before; a target is 16 filled
// squares, 3-pixel bands from white outside to blue, with a black centre.
// Then waits for Enter on standard input and ends, leaving the picture on the
// screen. When the graphics screen cannot start it ends at once.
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

// Squares centred on (CX, CY), each smaller one in the next lower colour
// painted over the larger ones.
void NestedSquares(Integer CX, Integer CY) {
  Integer N;
  Integer H;
  for (N = 15; N >= 0; --N) {
    SetFillStyle(1, N);
    H = 3 * N + 2;
    Bar(CX - H, CY - H, CX + H, CY + H);
  }
}

void Targets() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  for (I = 0; I <= 10; ++I) {
    X = 35 * I + 50;
    Y = 35 * (10 - I) + 50;
    SetColor(I);  // Bar draws no outline: this colour shows nowhere
    NestedSquares(X, Y);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Targets); }
