// Turtle triangle: from the centre of the CGA screen the turtle draws an
// equilateral triangle with sides of 90 pixels, the first side green, the
// second red, the third brown, pausing a second after each move and turn;
// then the program waits for Enter.
#include <pc/program.h>
#include <pc/system.h>
#include <pc/turtle.h>

using namespace pc;
using namespace pc::system;
using namespace pc::turtle;

Integer I;

void TurtleTriangle() {
  GraphColorMode();
  ShowTurtle();
  TurtleDelay(1000);
  for (I = 1; I <= 3; ++I) {
    SetPenColor(I);
    Forward(90);
    TurnRight(120);
  }
  ReadLn();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, TurtleTriangle, {.console = Console::Crt}); }
