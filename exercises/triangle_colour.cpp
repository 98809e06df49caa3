// Triangle colour: a triangle with its base along row 210 and its apex at
// (320, 10), the base light magenta, the left side light cyan and the right
// side green. Then waits for Enter on standard input and ends, leaving the
// picture on the screen. When the graphics screen cannot start it ends at
// once.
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

void TriangleColour() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() != 0) Halt(0);
  SetColor(13);
  Line(120, 210, 520, 210);
  SetColor(11);
  Line(120, 210, 320, 10);
  SetColor(2);
  Line(320, 10, 520, 210);
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, TriangleColour); }
