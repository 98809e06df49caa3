// Rays: 161 rays of length 200 from the centre of the VGA screen, one every
// 2.25 degrees, starting straight down and turning anticlockwise, in the 16
// colours in turn (every 16th ray is black and does not show). Then waits for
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
Integer I;
Integer X;
Integer Y;

void Rays() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  const Real pi = 3.14159265359;
  for (I = 0; I <= 160; ++I) {
    X = static_cast<Integer>(Round(Sin(I * pi / 80) * 200));
    Y = static_cast<Integer>(Round(Cos(I * pi / 80) * 200));
    SetColor(I % 16);
    Line(320, 240, 320 + X, 240 + Y);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Rays); }
