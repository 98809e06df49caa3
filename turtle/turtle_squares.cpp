// Turtle squares: on the CGA screen the turtle draws two brown squares, one
// 10 pixels inside the other, both centred on the screen, pausing half a
// second after each move and turn; then the program waits for Enter.
#include <pc/program.h>
#include <pc/system.h>
#include <pc/turtle.h>

using namespace pc;
using namespace pc::system;
using namespace pc::turtle;

Integer I;

void TurtleSquares() {
  GraphColorMode();
  ShowTurtle();
  TurtleDelay(500);
  SetPosition(-50, 50);
  for (I = 1; I <= 4; ++I) {
    TurnRight(90);
    Forward(100);
  }
  SetPosition(-40, 40);
  for (I = 1; I <= 4; ++I) {
    TurnRight(90);
    Forward(80);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, TurtleSquares, {.console = Console::Crt}); }
