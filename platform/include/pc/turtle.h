// The turtle-graphics library: a turtle that draws on the CGA screen (320 x
// 200, four colours: 0 black, 1 green, 2 red, 3 brown) inside a turtle window.
//
// Turtle positions are measured from the centre pixel of the turtle window,
// x to the right and y upwards; headings are degrees clockwise from north.
// The window itself is placed by a screen pixel counted from the top left.
// A window W pixels wide reaches (W - 1) / 2 pixels left of its centre and
// W / 2 right of it; one H pixels high (H - 1) / 2 above and H / 2 below. The
// whole screen is the window centred on pixel (159, 99).
//
// Nothing is drawn outside the turtle window. Without wrapping the turtle
// may leave the window, and what it draws there is not shown. With wrapping
// a turtle that leaves the window re-enters it at the opposite edge: every
// pixel of a line lands as many window widths and heights over as bring it
// inside, and the turtle's position is brought inside the same way.
//
// The turtle, when shown, is a small triangle pointing along the heading,
// drawn with exclusive-or in colour 3, so it stands out on every colour and
// taking it away restores exactly what lay under it.
//
// After each SetPosition, Forward, TurnLeft, TurnRight and Home, the library
// waits the turtle delay (through the console library's Delay) while the
// turtle is shown. Before GraphColorMode the operations keep their state but
// draw nothing.
#pragma once

#include "pc/types.h"

namespace pc::turtle {

// Switches to the CGA screen and clears it: the whole screen is the window,
// pen colour 3, turtle hidden, no wrapping, turtle delay 0, the turtle at the
// centre heading north. Console output goes through the BIOS from now on
// (DirectVideo off), so it is drawn on this screen.
void GraphColorMode();

// The turtle is drawn at its position from now on.
void ShowTurtle();
// The pause, in milliseconds, after each later move and turn (0 or less: none).
void TurtleDelay(Integer ms);

// Moves the turtle without drawing; the heading stays.
void SetPosition(Integer x, Integer y);
// Moves the turtle `distance` pixels along its heading (backwards when
// negative), drawing in the pen colour.
void Forward(Integer distance);
// Turn the heading anticlockwise, clockwise.
void TurnLeft(Integer angle);
void TurnRight(Integer angle);
// The pen colour 0..3 (only the low two bits count).
void SetPenColor(Integer colour);

// The window W x H centred on screen pixel (x, y); the turtle goes to its
// centre, heading north. Sizes below 1 count as 1.
void TurtleWindow(Integer x, Integer y, Integer w, Integer h);
// The turtle to the window's centre, heading north.
void Home();
void Wrap();
void NoWrap();

}  // namespace pc::turtle
