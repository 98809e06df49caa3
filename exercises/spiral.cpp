// Spiral: a white square spiral from the centre of the VGA screen, ten turns
// of four legs each (right, up, left, down), every leg 12 pixels longer than
// the one before; the last leg ends one row below the screen. Then waits for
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
Integer Len;
Integer I;

// Four legs from the current point, A the first, each B longer than the one
// before; the current point is left at the end of the last.
void SpiralTurn(Integer A, Integer B) {
  LineRel(A, 0);
  LineRel(0, -(A + B));
  LineRel(-(A + 2 * B), 0);
  LineRel(0, A + 3 * B);
}

void Spiral() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  MoveTo(320, 240);
  Len = 1;
  for (I = 1; I <= 10; ++I) {
    SpiralTurn(Len, 12);
    Len = Len + 48;
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Spiral); }
