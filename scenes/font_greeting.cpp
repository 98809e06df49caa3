// Font greeting: turns the screen's background light grey, writes a greeting
// in the user stroke font "Sysv" and redraws it in nine colours one after
// another, then draws 21 light-blue circles growing outwards one pixel a
// second, each with ten flood fills, and waits for Enter. Without the font
// file the greeting is written in the 8x8 font.
//
// Keys: Enter ends the program; what is typed before it is echoed at the top
// left of the graphics screen.
#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::graph;
using namespace pc::system;

Integer GraphDriver;
Integer GraphMode;
Integer I;

void FontGreeting() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "a:\\work");
  SetRGBPalette(0, 50, 50, 50);
  TextBackground(6);
  const Integer F = InstallUserFont("Sysv");
  SetTextStyle(F, 0, 9);
  for (I = 1; I <= 9; ++I) {
    SetColor(I);
    OutTextXY(30, 10, "З Д Р А В С Т В У Й Т Е !"_cp866);
    Delay(300);
  }
  SetFillStyle(1, 1);
  for (I = 10; I <= 30; ++I) {
    for (Integer k = 1; k <= 10; ++k) {
      Circle(320, 210, I);
      FloodFill(I + 319, 210, 9);
    }
    Delay(1000);
  }
  ReadLn();
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, FontGreeting, {.console = Console::Crt}); }
