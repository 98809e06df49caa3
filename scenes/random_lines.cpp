// Random lines: draws a white frame from a third of the screen to four thirds
// of it (only its top and left edges fall on the screen), then lines of
// random colours between random points, one after another as fast as the
// machine draws, until a key is pressed. The random numbers are never
// seeded, so every run draws the same lines.
//
// Keys: any key ends the program (an extended key with both its bytes).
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
Integer ErrorCode;
Integer ThirdX, ThirdY;
Integer FourThirdX, FourThirdY;

void RandomLines() {
  ClrScr();
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "e:/pc/gfx");
  ErrorCode = GraphResult();
  if (ErrorCode != 0) {
    WriteLn(GraphErrorMsg(ErrorCode));
    Halt(0);
  }
  ThirdX = GetMaxX() / 3;
  ThirdY = GetMaxY() / 3;
  FourThirdX = 4 * ThirdX;
  FourThirdY = 4 * ThirdY;
  Rectangle(ThirdX, ThirdY, FourThirdX, FourThirdY);
  // Reaches beyond the screen, so it is refused: the whole screen stays the
  // drawing area.
  SetViewPort(ThirdX + 1, ThirdY + 1, FourThirdX - 1, FourThirdY - 1, ClipOn);
  do {
    SetColor(1 + Random(16));
    // The end points are drawn in this order: x1, y1, x2, y2.
    const Integer x1 = Random(FourThirdX - ThirdX);
    const Integer y1 = Random(FourThirdY - ThirdY);
    const Integer x2 = Random(FourThirdX - ThirdX);
    const Integer y2 = Random(FourThirdY - ThirdY);
    Line(x1, y1, x2, y2);
  } while (!KeyPressed());
  if (ReadKey() == 0) ReadKey();
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, RandomLines, {.console = Console::Crt}); }
