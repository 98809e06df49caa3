// Circles: 24 white circles around the centre of the VGA screen, radii 0 to
// 230, 10 pixels apart. Then waits for Enter on standard input and ends,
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

void Circles() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  for (I = 0; I <= 23; ++I) Circle(320, 240, 10 * I);
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Circles); }
