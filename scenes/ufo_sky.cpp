// Flying saucer over stars: draws a small saucer in the top left corner,
// captures it as a screen image and blanks the corner, scatters 500 stars of
// random place and colour, writes a two-line title in the triplex font, and
// flies the saucer along a sine path above the title, over and over, until a
// key is pressed. The graphics driver and the triplex font are part of the
// program: it registers both and reads no driver or font file.
//
// Keys: any key ends the program; the key is left unread.
#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

#include "linked_graphics.h"

using namespace pc;
using namespace pc::crt;
using namespace pc::graph;
using namespace pc::system;

Pointer UfoImage;
Integer TriplexFont;
Integer StarNo;

void RegisterLinkedGraphics() {
  RegisterGraphDriver(linked::driver());
  TriplexFont = RegisterGraphFont(linked::triplex_font());
}

void StartGraphics() {
  RegisterLinkedGraphics();
  Integer driver = 9;
  Integer mode = 2;
  // The driver and the font are registered: the directory is never looked in.
  InitGraph(driver, mode, "c:\\pc\\gfx");
}

void BuildUfoSprite() {
  SetColor(9);
  SetFillStyle(1, 9);
  Sector(20, 8, 0, 360, 20, 8);
  SetColor(14);
  Circle(6, 8, 2);
  Circle(24, 8, 2);
  SetFillStyle(1, 14);
  FloodFill(6, 8, 14);
  FloodFill(24, 8, 14);
  SetColor(10);
  Circle(15, 8, 2);
  Circle(33, 8, 2);
  SetFillStyle(1, 10);
  FloodFill(15, 8, 10);
  FloodFill(33, 8, 10);
  GetMem(UfoImage, ImageSize(0, 0, 40, 16));
  GetImage(0, 0, 40, 16, UfoImage);
  SetFillStyle(1, 0);
  Bar(0, 0, 40, 16);
}

void DrawStars() {
  for (StarNo = 1; StarNo <= 500; ++StarNo) {
    const Integer x = Random(GetMaxX());
    const Integer y = Random(GetMaxY());
    const Word c = Random(6) + 9;
    PutPixel(x, y, c);
  }
}

void DrawTitle() {
  SetTextStyle(TriplexFont, 0, 1);
  SetTextJustify(1, 0);
  SetColor(15);
  OutTextXY(Round(GetMaxX() / 2.0), 200, "* * * НЛО * * *"_cp866);
  SetColor(11);
  OutTextXY(Round(GetMaxX() / 2.0), 230, "www.uchebnye-programmy.example"_cp866);
}

void FlyUfo() {
  Integer UfoX = 0;
  Integer UfoY = 0;
  do {
    UfoX = UfoX + 1;
    if (GetMaxX() - 40 <= UfoX) UfoX = 0;
    UfoY = Round(Sin(UfoX * 0.09) * 50.0) + 100;
    // Exclusive-or shows the saucer over the stars, and the second one
    // restores them exactly.
    PutImage(UfoX, UfoY, UfoImage, 1);
    Delay(100);
    PutImage(UfoX, UfoY, UfoImage, 1);
  } while (!KeyPressed());
}

void UfoSky() {
  Randomize();
  StartGraphics();
  BuildUfoSprite();
  DrawStars();
  DrawTitle();
  FlyUfo();
  CloseGraph();
}

int main(int argc, char** argv) {
  return RunProgram(argc, argv, UfoSky, {.console = Console::Crt, .error_mark = ErrorMark::Exclamation});
}
