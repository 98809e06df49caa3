// Diagonal: one white line from the top left to the bottom right corner of
// the VGA screen. Then waits for Enter on standard input and ends, leaving
// the picture on the screen. When the graphics screen cannot start it draws
// nothing, and still waits for Enter on the text screen.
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

void Diagonal() {
  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "..\\gfx");
  if (GraphResult() == 0) Line(0, 0, 639, 479);
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Diagonal); }
