// Rings: 24 white circles around the centre of the VGA screen, 10 pixels
// apart, then the bands between them flooded one by one in the 16 colours in
// turn, from the centre out. Then waits for Enter on standard input and ends,
// leaving the picture on the screen. When the graphics screen cannot start it
// ends at once.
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

void Rings() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  for (I = 0; I <= 23; ++I) Circle(320, 240, 10 * I);
  // Pass I seeds halfway between circles I - 1 and I; pass 0 seeds inside the
  // innermost band too, which pass 1 then fills again.
  for (I = 0; I <= 23; ++I) {
    SetFillStyle(1, I % 16);
    FloodFill(320, 240 + 10 * I - 5, 15);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Rings); }
