// Night scene: brown ground under a horizon, a yellow moon in the top left
// corner, a house with a red roof and a four-pane window, and three trees.
// Then night falls: the sky turns from light blue to light grey to dark grey,
// 300 yellow stars come out one by one, and a green caption is written.
//
// Keys: any key ends the program once the caption stands.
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
Integer MaxX;
Integer MaxY;
Integer MidX;
Integer StarNo;

void NightScene() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "");
  MidX = GetMaxX() / 2;
  MaxX = GetMaxX();
  MaxY = GetMaxY();

  // Sky, horizon and ground.
  SetBkColor(9);
  SetColor(8);
  Line(0, MaxY - 50, MaxX, MaxY - 50);
  SetFillStyle(1, 6);
  FloodFill(5, MaxY - 40, 8);
  // The moon: the quarter disc below and right of the corner.
  SetFillStyle(1, 14);
  SetColor(14);
  PieSlice(0, 0, 270, 360, 70);
  // The house: wall, roof, window with its bars and four panes.
  SetFillStyle(1, 5);
  SetColor(6);
  Rectangle(MidX, MaxY - 200, MidX + 90, MaxY - 51);
  FloodFill(MidX + 5, MaxY - 60, 6);
  SetFillStyle(1, 4);
  Line(MidX, MaxY - 201, MidX + 45, MaxY - 251);
  Line(MidX + 45, MaxY - 251, MidX + 90, MaxY - 199);
  FloodFill(MidX + 45, MaxY - 249, 6);
  SetFillStyle(1, 13);
  Rectangle(MidX + 25, MaxY - 160, MidX + 65, MaxY - 100);
  Line(MidX + 45, MaxY - 160, MidX + 45, MaxY - 100);
  Line(MidX + 25, MaxY - 130, MidX + 65, MaxY - 130);
  FloodFill(MidX + 30, MaxY - 155, 6);
  FloodFill(MidX + 60, MaxY - 155, 6);
  FloodFill(MidX + 30, MaxY - 105, 6);
  FloodFill(MidX + 60, MaxY - 105, 6);
  // The trees: a green crown in a cyan ring, and a brown trunk up to its centre.
  for (const Integer TX : {Integer(50), Integer(170), Integer(MaxX - 140)}) {
    SetFillStyle(1, 10);
    SetColor(3);
    Arc(TX, MaxY - 151, 0, 360, 45);
    FloodFill(TX, MaxY - 150, 3);
    SetColor(6);
    Line(TX, MaxY - 51, TX, MaxY - 151);
  }

  // Nightfall: only colour 0, the sky, changes what it shows.
  Delay(2000);
  SetBkColor(7);
  Delay(2000);
  SetBkColor(8);
  Delay(1000);
  Randomize();
  for (StarNo = 1; StarNo <= 300; ++StarNo) {
    const Integer x = Random(MaxX);
    const Integer y = Random(150);
    PutPixel(x, y, 14);
    Delay(30);
  }

  SetTextJustify(1, 1);
  SetTextStyle(0, 0, 5);
  SetFillStyle(0, 0);
  SetColor(2);
  OutTextXY(320, 170, "Это ночь..."_cp866);

  ReadKey();
  CloseGraph();
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, NightScene, {.console = Console::Crt, .error_mark = ErrorMark::Exclamation});
}
