// Planet animation, on the EGA screen with its two pages: a band of white
// dust that streams along itself and grows with every frame, 70 stars, a
// ring of dots marking a tilted orbit, a yellow sun, a wire-frame globe that
// travels the orbit spinning (larger near, smaller far, hidden by the sun on
// the far side), and a flickering halo of light-red dots around the sun.
// Each frame is drawn on the hidden page and then shown; there is no delay.
//
// Keys: any key ends the program after the frame in progress; the key is
// left unread and the graphics screen stays on.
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
Integer FrameNo;
Integer K;
Real OrbitAngle;
Real AngleStep;
Integer OrbitDeg;
Integer Spin;
Integer SpinStep;
Integer PlanetX, PlanetY;
Real Depth;
Integer PlanetR;
Real DustScale;
Integer Radius;
Real Theta;
Real Phi;
Integer DotX, DotY;
Integer Meridian;
Integer ArcStart, ArcEnd;
Integer LitFrom, LitTo;
Integer MeridianColour;
Integer RingDY, RingY;

// The frame number after `frame`. Frames count 2..32767 and then start again
// at 2, so that the 16-bit counter never turns negative: the dust starts
// again from two dots, the halo seed stays 0..11, and since 32767 is odd the
// pages still alternate (frame 32767 on page 0, the next frame 2 on page 1).
Integer NextFrameNo(Integer frame) { return frame >= 32767 ? Integer(2) : Integer(frame + 1); }

void PlanetAnimation() {
  GraphDriver = 3;
  GraphMode = 1;
  InitGraph(GraphDriver, GraphMode, "E:\\PC\\GFX");
  ErrorCode = GraphResult();
  if (ErrorCode != 0) Halt(0);
  SetBkColor(0);
  SetFillStyle(1, 14);
  OrbitAngle = 0.0;
  AngleStep = 0.0349065850399;
  Spin = 0;
  SpinStep = 14;
  FrameNo = 1;

  do {
    // Show the previous frame; draw this one on the other page.
    SetVisualPage(1 - FrameNo % 2);
    FrameNo = NextFrameNo(FrameNo);
    SetActivePage(1 - FrameNo % 2);
    ClearDevice();

    // Dust: the same draws every frame, scaled out and turned back a little.
    // K counts 1..FrameNo; the loop itself counts in int, so that it also
    // ends for FrameNo = 32767.
    RandSeed = 1;
    DustScale = FrameNo / 100.0;
    for (int k = 1; k <= FrameNo; ++k) {
      K = static_cast<Integer>(k);
      Radius = static_cast<Integer>(Trunc(DustScale * 100.0 * Random()));
      Theta = Random() * 6.28318530718 - FrameNo / 30.0;
      DotX = static_cast<Integer>(Trunc(Radius * Cos(Theta + 1.8)) + 370);
      DotY = static_cast<Integer>(Trunc(Radius * 0.5 * Sin(Theta)) + 250);
      PutPixel(DotX, DotY, 15);
    }

    // Stars, new whenever the clock has moved on.
    Randomize();
    for (K = 1; K <= 70; ++K) {
      const Integer x = Random(640);
      const Integer y = Random(350);
      PutPixel(x, y, 15);
    }

    // The orbit's dots, creeping along it.
    for (K = 1; K <= 100; ++K) {
      const Real t = (K + FrameNo / 5.0) * Pi / 50.0;
      PutPixel(static_cast<Integer>(Round(Cos(t + 0.3) * 250.0) + 320),
               static_cast<Integer>(Round(Sin(t - Pi / 2) * 50.0) + 160), 15);
    }

    PieSlice(310, 160, 0, 360, 70);

    // The globe's place, size and turn.
    OrbitAngle = OrbitAngle + AngleStep;
    OrbitDeg = static_cast<Integer>(Round(180.0 * OrbitAngle / Pi) % 360);
    PlanetX = static_cast<Integer>(Round(Cos(OrbitAngle + Pi / 2 + 0.3) * 250.0) + 320);
    PlanetY = static_cast<Integer>(Round(Sin(OrbitAngle) * 50.0) + 160);
    Depth = 2.5 - Cos(OrbitAngle + 0.3);
    PlanetR = static_cast<Integer>(Round(18.0 * Depth));
    Spin = (Spin + SpinStep) % 360;

    // Meridians: half ellipses from the globe's top to its bottom, white on
    // the lit half.
    for (K = 0; K <= 11; ++K) {
      Meridian = (30 * K + Spin) % 360;
      if (90 < Meridian && Meridian < 270) {
        ArcStart = 90;
        ArcEnd = 270;
      } else {
        ArcStart = 270;
        ArcEnd = 90;
      }
      LitFrom = (OrbitDeg + 220) % 360;
      LitTo = (OrbitDeg + 400) % 360;
      const Boolean lit = LitFrom <= LitTo ? LitFrom < Meridian && Meridian < LitTo
                                           : Meridian > LitFrom || Meridian < LitTo;
      MeridianColour = lit ? 15 : 9;
      SetColor(MeridianColour);
      Radius = static_cast<Integer>(Round(PlanetR * Cos(Meridian * Pi / 180.0)));
      Ellipse(PlanetX, PlanetY, ArcStart, ArcEnd, Abs(Radius), static_cast<Word>(Round(PlanetR * 0.65)));
    }

    // Parallels: whole in light blue, then their lit half in white.
    for (K = 2; K <= 7; ++K) {
      Radius = static_cast<Integer>(Abs(Round(PlanetR * Sin(K * Pi / 9.0))));
      RingDY = static_cast<Integer>(Round(PlanetR * 0.65 * Cos(K * Pi / 9.0)));
      RingY = PlanetY + RingDY;
      SetColor(9);
      Ellipse(PlanetX, RingY, 0, 360, Radius, static_cast<Word>(Round(Radius * 0.2)));
      SetColor(15);
      Ellipse(PlanetX, RingY, OrbitDeg + 220, OrbitDeg + 400, Radius, static_cast<Word>(Round(Radius * 0.2)));
    }

    // On the far side of the orbit the sun covers the globe.
    if (Depth < 2.0) PieSlice(310, 160, 0, 360, 70);

    // The halo: one of twelve patterns, turned with the frame.
    RandSeed = FrameNo % 12;
    for (K = 1; K <= 250; ++K) {
      Phi = (1.0 - Sqr(Random())) * Pi / 2.0;
      Radius = static_cast<Integer>(Round(Sin(Phi) * 20.0) + 70 - 15);
      Theta = Random() * 6.28318530718 + FrameNo / 20.0;
      DotX = static_cast<Integer>(Round(Radius * Cos(Theta)) + 310);
      DotY = static_cast<Integer>(Round(Radius * 0.8 * Sin(Theta)) + 160);
      PutPixel(DotX, DotY, 12);
    }
  } while (!KeyPressed());
}

int main(int argc, char** argv) { return RunProgram(argc, argv, PlanetAnimation, {.console = Console::Crt}); }
