// Waving greeter: a framed greeting and a stick figure that waves its arms
// through three poses, each with its own tone, until a key is pressed; then
// the arms stay raised while a one-second trill plays, and the graphics
// screen is closed. Built twice: greeter then waits for Enter twice at the
// console; greeter_short (GREETER_SHORT) names another driver directory and
// ends at once, leaving the key that ended the waving unread.
//
// Keys: any key ends the waving; in greeter, two Enters end the program.
#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::graph;
using namespace pc::system;

#ifdef GREETER_SHORT
const String DriverDir = "C:\\PC\\GFX";
constexpr Boolean WaitsForEnter = false;
#else
const String DriverDir = "C:\\ED\\GFX";
constexpr Boolean WaitsForEnter = true;
#endif

Integer GraphDriver;
Integer GraphMode;
Integer ErrorCode;
Integer I;
// The hands of the three poses, [1..3]; the right hand is at 500 - HandX.
const Integer HandX[1 + 3] = {0, 200, 190, 200};
const Integer HandY[1 + 3] = {0, 190, 157, 120};

void WavingGreeter() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, DriverDir);
  ErrorCode = GraphResult();
  if (ErrorCode != 0) Halt(0);

  SetColor(7);
  Rectangle(20, 20, 480, 400);
  SetColor(11);
  OutTextXY(200, 40, "П Р И В Е Т !"_cp1251);
  SetColor(7);
  Circle(250, 130, 20);
  SetColor(14);
  Arc(250, 130, 0, 180, 26);
  Arc(250, 130, 0, 180, 24);
  Arc(250, 130, 0, 180, 22);
  Line(250, 105, 244, 115);
  Line(250, 105, 250, 116);
  Line(250, 105, 256, 115);
  SetColor(11);
  Circle(241, 125, 4);
  Circle(259, 125, 4);
  SetColor(12);
  SetFillStyle(1, 12);
  FillEllipse(250, 140, 6, 3);
  SetColor(2);
  Line(250, 152, 250, 220);
  Line(250, 220, 210, 290);
  Line(250, 220, 290, 290);

  // Each pose's tone sounds on until the next one replaces it.
  do {
    for (I = 1; I <= 3; ++I) {
      SetColor(11);
      Sound(200 * I);
      Line(250, 157, HandX[I], HandY[I]);
      Line(250, 157, 500 - HandX[I], HandY[I]);
      Delay(300);
      SetColor(0);
      Line(250, 157, HandX[I], HandY[I]);
      Line(250, 157, 500 - HandX[I], HandY[I]);
    }
  } while (!KeyPressed());

  SetColor(11);
  Line(250, 157, 200, 120);
  Line(250, 157, 300, 120);
  for (I = 1; I <= 10; ++I) {
    Sound(1000);
    Delay(50);
    Sound(1500);
    Delay(50);
  }
  NoSound();
  CloseGraph();
  if (WaitsForEnter) {
    ReadLn();
    ReadLn();
  }
}

int main(int argc, char** argv) { return RunProgram(argc, argv, WavingGreeter, {.console = Console::Crt}); }
