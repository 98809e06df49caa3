// The graphics library: starting and closing the 16-colour graphics screen
// (VGA 640 x 480, EGA 640 x 350 with two pages), result codes and their
// messages, drawing, fills, viewports, screen images, display pages, the
// palette, and text in the 8x8 bitmap font or the stroke fonts.
//
// Coordinates are relative to the viewport's top left corner; x grows to the
// right, y downwards; end points and corners are inclusive. What falls
// outside the viewport (when clipping is on) or the screen is not drawn.
//
// Before InitGraph has started the screen, every call that needs it writes
// "Graphics Error: Graphics not initialized (use InitGraph)" and ends the
// program with exit code 1; GetColor, GraphResult, GraphErrorMsg, CloseGraph
// and the registrations need no started screen.
#pragma once

#include <cstdint>
#include <span>

#include "pc/text.h"
#include "pc/types.h"

namespace pc::graph {

// Drivers and modes.
inline constexpr Integer Detect = 0, EGA = 3, VGA = 9;
inline constexpr Integer EGAHi = 1, VGAMed = 1, VGAHi = 2;

// Result codes.
inline constexpr Integer grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3,
                         grInvalidDriver = -4, grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7,
                         grFontNotFound = -8, grNoFontMem = -9, grInvalidMode = -10, grError = -11,
                         grIOerror = -12, grInvalidFont = -13, grInvalidFontNum = -14;

// Line styles and widths.
inline constexpr Word SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
inline constexpr Word NormWidth = 1, ThickWidth = 3;

// Fill patterns.
inline constexpr Word EmptyFill = 0, SolidFill = 1, LineFill = 2, LtSlashFill = 3, SlashFill = 4,
                      BkSlashFill = 5, LtBkSlashFill = 6, HatchFill = 7, XHatchFill = 8, InterleaveFill = 9,
                      WideDotFill = 10, CloseDotFill = 11, UserFill = 12;

// Image drawing operations.
inline constexpr Word NormalPut = 0, CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;

// Text. The font numbers live in a scope of their own, so that a program may
// have a variable of the same name (`Integer TriplexFont;`) beside
// `using namespace pc::graph;`; write `fonts::TriplexFont`.
namespace fonts {
inline constexpr Word DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3, GothicFont = 4,
                      ScriptFont = 5, SimplexFont = 6, TriplexScrFont = 7, ComplexFont = 8, EuropeanFont = 9;
}  // namespace fonts
inline constexpr Word HorizDir = 0, VertDir = 1;
inline constexpr Word LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2;

inline constexpr Boolean ClipOn = true, ClipOff = false;
inline constexpr Boolean TopOn = true, TopOff = false;

// Start and end.
void InitGraph(Integer& driver, Integer& mode, const String& path);
void CloseGraph();
// The result of the last operation that sets one; reading it resets it to 0.
Integer GraphResult();
String GraphErrorMsg(Integer code);
// A driver or a stroke font linked into the program, in the library's own
// file formats. The driver returns its driver number, the font its font
// number; a negative result is the error code.
Integer RegisterGraphDriver(std::span<const std::uint8_t> image);
Integer RegisterGraphFont(std::span<const std::uint8_t> image);
// A stroke font read from <NAME>.CHR in the driver directory when first
// used; returns its font number (the first one gets 10).
Integer InstallUserFont(const String& name);

Integer GetMaxX();
Integer GetMaxY();
Word GetMaxColor();

// Colours, palette and pages.
void SetColor(Word colour);
Word GetColor();
void SetBkColor(Word colour);
Word GetBkColor();
void SetRGBPalette(Integer colour, Integer red, Integer green, Integer blue);
void SetActivePage(Word page);
void SetVisualPage(Word page);

// Styles.
void SetLineStyle(Word style, Word pattern, Word thickness);
void SetFillStyle(Word pattern, Word colour);
void SetWriteMode(Integer mode);

// Drawing.
void ClearDevice();
void ClearViewPort();
void SetViewPort(Integer x1, Integer y1, Integer x2, Integer y2, Boolean clip);
void MoveTo(Integer x, Integer y);
void MoveRel(Integer dx, Integer dy);
Integer GetX();
Integer GetY();
void PutPixel(Integer x, Integer y, Word colour);
Word GetPixel(Integer x, Integer y);
void Line(Integer x1, Integer y1, Integer x2, Integer y2);
void LineTo(Integer x, Integer y);
void LineRel(Integer dx, Integer dy);
void Rectangle(Integer x1, Integer y1, Integer x2, Integer y2);
void Circle(Integer x, Integer y, Word radius);
void Arc(Integer x, Integer y, Word start, Word end, Word radius);
void Ellipse(Integer x, Integer y, Word start, Word end, Word x_radius, Word y_radius);
void FillEllipse(Integer x, Integer y, Word x_radius, Word y_radius);
void PieSlice(Integer x, Integer y, Word start, Word end, Word radius);
void Sector(Integer x, Integer y, Word start, Word end, Word x_radius, Word y_radius);
void Bar(Integer x1, Integer y1, Integer x2, Integer y2);
void Bar3D(Integer x1, Integer y1, Integer x2, Integer y2, Word depth, Boolean top);
void FloodFill(Integer x, Integer y, Word border);

// Screen images: ImageSize gives the bytes of a block for the rectangle (0
// when more than 65,535 would be needed); the block comes from GetMem.
Word ImageSize(Integer x1, Integer y1, Integer x2, Integer y2);
void GetImage(Integer x1, Integer y1, Integer x2, Integer y2, Pointer bitmap);
void PutImage(Integer x, Integer y, Pointer bitmap, Word op);

// Text.
void SetTextStyle(Word font, Word direction, Word size);
void SetTextJustify(Word horizontal, Word vertical);
void OutText(const String& text);
void OutTextXY(Integer x, Integer y, const String& text);
Word TextWidth(const String& text);
Word TextHeight(const String& text);

}  // namespace pc::graph
