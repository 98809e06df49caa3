// Heart border: a border of hearts runs around the text screen, along rows 1
// and 24 and columns 1 and 80, anticlockwise, one step every 100 ms, until a
// key is pressed; then the screen is cleared light grey on black. The key is
// left waiting.
#include <pc/crt.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::system;

String Strip = " ";
Char Heart = 3;
Byte I;
Byte J;
Char Ch;

void HeartBorder() {
  ClrScr();
  TextColor(3);
  TextBackground(8);
  for (I = 1; I <= 14; ++I) Strip = Strip + Heart + "       ";
  do {
    for (I = 1; I <= 5; ++I) {
      GotoXY(1, 1);
      Write(Copy(Strip, I, 80));
      GotoXY(1, 24);
      Write(Copy(Strip, 6 - I, 80));
      for (J = 2; J <= 24; ++J) {
        Ch = (J + I) % 5 == 1 ? Heart : Char(' ');
        GotoXY(80, J);
        Write(Ch);
        GotoXY(1, 26 - J);
        Write(Ch);
      }
      Delay(100);
    }
  } while (!KeyPressed());
  TextColor(7);
  TextBackground(0);
  ClrScr();
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, HeartBorder, {.console = Console::Crt, .error_mark = ErrorMark::Exclamation});
}
