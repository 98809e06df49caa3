// Tricolour: three bars across the screen, white, blue and red, the blue one
// drawn over the white one's last row and a black gap of nine rows above the
// red one. Starts the graphics screen with detection and ends at once,
// leaving the bars on the screen. It does not test the start: when the
// graphics screen cannot start, the graphics library stops it at the first
// bar with its error message.
//
// Keys: none.
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::graph;
using namespace pc::system;

Integer GraphDriver;
Integer GraphMode;

void Tricolour() {
  GraphMode = 0;
  InitGraph(GraphDriver, GraphMode, "a:\\work");
  SetFillStyle(1, 15);
  Bar(10, 10, 640, 110);
  SetFillStyle(1, 1);
  Bar(10, 110, 640, 210);
  SetFillStyle(1, 4);
  Bar(10, 220, 640, 310);
}

// The console library starts with the program and is not used.
int main(int argc, char** argv) { return RunProgram(argc, argv, Tricolour, {.console = Console::Crt}); }
