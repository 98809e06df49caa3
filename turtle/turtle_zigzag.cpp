// Turtle zigzag: from the centre of the CGA screen the turtle draws eight
// strokes of 30 pixels towards the left edge, up to the left and down to the
// left in turn, pausing half a second after each move and turn; the last
// stroke runs off the screen. Then the program waits for Enter.
#include <pc/program.h>
#include <pc/system.h>
#include <pc/turtle.h>

using namespace pc;
using namespace pc::system;
using namespace pc::turtle;

Integer I;

void TurtleZigzag() {
  GraphColorMode();
  ShowTurtle();
  TurtleDelay(500);
  TurnLeft(45);
  for (I = 1; I <= 8; ++I) {
    Forward(30);
    if (I % 2 != 0) TurnLeft(90);
    else TurnRight(90);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, TurtleZigzag, {.console = Console::Crt}); }
