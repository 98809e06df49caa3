// Sine ball: makes a ball of 11 x 11 pixels as a screen image and runs it
// from left to right along a sine path, 300 steps of one pixel, as fast as
// the machine draws. Every step puts back one and the same saved background,
// which holds a single dot, so the ball leaves a trail of dots. Then it waits
// for Enter on standard input and ends.
//
// Keys: Enter ends the program.
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::graph;
using namespace pc::system;

Integer GraphDriver;
Integer GraphMode;
Word BallColour;
Integer X, Y;
Integer OldX, OldY;
Word Size;
Pointer Under;
Pointer Ball;

void SineBall() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "D:\\Ed\\Gfx");
  BallColour = GetColor();
  OldX = 0;
  OldY = 90;
  PutPixel(0, OldY + 5, BallColour);
  Size = ImageSize(0, 0, 10, 10);
  GetMem(Under, Size);
  GetImage(0, OldY, 10, OldY + 10, Under);
  SetFillStyle(11, BallColour);
  Circle(OldX + 5, OldY + 5, 5);
  FloodFill(OldX + 5, OldY + 5, BallColour);
  GetMem(Ball, Size);
  GetImage(OldX, OldY, OldX + 10, OldY + 10, Ball);
  for (X = 1; X <= 300; ++X) {
    Y = static_cast<Integer>(Trunc(Sin(X * 0.1) * 40.0 + 90.0));
    PutImage(OldX, OldY, Under, 0);
    PutImage(X, Y, Ball, 0);
    OldX = X;
    OldY = Y;
  }
  ReadLn();
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, SineBall); }
