// Turtle windows: the turtle draws two brown squares side by side on the CGA
// screen, then works in a turtle window over each: over the first a line up
// from its centre that shows only inside the window; over the second a green
// walk that wraps at the window's edges, one step every 100 ms, until a key
// is pressed. Moves and turns pause half a second before the walk. Then the
// program waits for Enter (the key that ended the walk is the first key of
// that line).
#include <pc/crt.h>
#include <pc/program.h>
#include <pc/system.h>
#include <pc/turtle.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::system;
using namespace pc::turtle;

Integer I;

void TurtleWindows() {
  GraphColorMode();
  ShowTurtle();
  TurtleDelay(500);
  SetPosition(-100, 50);
  for (I = 1; I <= 4; ++I) {
    TurnRight(90);
    Forward(100);
  }
  SetPosition(1, 50);
  for (I = 1; I <= 4; ++I) {
    TurnRight(90);
    Forward(100);
  }
  TurtleWindow(110, 99, 100, 100);
  Home();
  NoWrap();
  Forward(200);
  TurtleWindow(210, 99, 100, 100);
  Home();
  TurnRight(10);
  Wrap();
  TurtleDelay(100);
  SetPenColor(1);
  while (!KeyPressed()) Forward(15);
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, TurtleWindows, {.console = Console::Crt}); }
