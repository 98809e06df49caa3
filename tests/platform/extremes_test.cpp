// Every drawing operation of the graphics library at the extremes of its
// 16-bit coordinates, inverted, with the largest radii, depths and text
// sizes, images and viewports at and past the screen's edges. Each must end
// (quickly), write nothing outside the page it draws on, and, in the
// sanitizer build, raise no report. On the EGA screen the hidden second page
// shows any write past the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "pc/graph.h"
#include "pc/system.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::graph;
using namespace pc::graph::fonts;
using pc::testing::Redirect;
using pc::testing::TestPc;
using pc::testing::TestPcOptions;

namespace {

// The ends of the 16-bit signed range: adding 1 to hi, or negating lo, leaves it.
constexpr Integer lo = -32768, hi = 32767;
constexpr Word max_word = 65535;

// One row of the table: the operations to run, and the text that names them when the page check
// fails.
struct Extreme {
  const char* what;
  std::function<void()> draw;
};

// Images: a block for a 100 x 100 rectangle, taken from around the corner.
void images_at_the_edges() {
  Pointer block = nullptr;
  // Corners are inclusive, so 0 to 99 is 100 pixels. A size of 0 would mean that the image does
  // not fit a block, and the rest would test nothing.
  const Word size = ImageSize(0, 0, 99, 99);
  ASSERT_GT(size, 0);
  system::GetMem(block, size);
  // The rectangles in these three calls are all 100 x 100 pixels, the size the block was made for.
  GetImage(-50, -50, 49, 49, block);       // partly off the screen
  GetImage(49, 49, -50, -50, block);       // inverted
  GetImage(lo, lo, lo + 99, lo + 99, block);  // wholly off it
  for (const Word op : {NormalPut, XORPut, OrPut, AndPut, NotPut}) {
    PutImage(lo, lo, block, op);
    PutImage(hi, hi, block, op);
    // Only the image's last pixel, at offset 99, falls on the screen, at (0, 0).
    PutImage(-99, -99, block, op);
    PutImage(GetMaxX() - 10, GetMaxY() - 10, block, op);
    // The image's right edge would be 32,717 + 99 = 32,816, past the largest coordinate.
    PutImage(hi - 50, 0, block, op);
  }
  EXPECT_EQ(ImageSize(lo, lo, hi, hi), 0);  // more than 65,535 bytes
}

void text_at_the_limits() {
  // 255 characters is the most a String holds, so width times size grows as far as it can.
  const String longest(std::string(255, 'W'));
  // The last two numbers name no installed font, so the text after them is drawn with whatever
  // style a refused font leaves.
  for (const Word font : {DefaultFont, TriplexFont, SmallFont, SansSerifFont, GothicFont, ScriptFont, SimplexFont,
                          TriplexScrFont, ComplexFont, EuropeanFont, Word(10), max_word})
    for (const Word direction : {HorizDir, VertDir})
      for (const Word size : {Word(1), Word(10), Word(255), max_word}) {
        SetTextStyle(font, direction, size);
        for (const Word h : {LeftText, CenterText, RightText})
          for (const Word v : {BottomText, CenterText, TopText}) {
            SetTextJustify(h, v);
            OutTextXY(hi, hi, longest);
            OutTextXY(lo, lo, longest);
            // The two corners put the text's anchor far off the screen; this one is on both the
            // 480-line and the 350-line screen, so strokes are really drawn and clipped.
            OutTextXY(320, 175, longest);
          }
        MoveTo(hi - 5, lo + 5);
        OutText(longest);  // the position wraps past 32,767
      }
}

void viewports_at_the_limits() {
  // Coordinates count from the viewport's corner, so (0, 0) below is the screen's bottom right
  // pixel, and nearly all of each figure must be clipped.
  SetViewPort(GetMaxX(), GetMaxY(), GetMaxX(), GetMaxY(), ClipOn);  // one pixel, bottom right
  Circle(0, 0, max_word);
  Bar(lo, lo, hi, hi);
  FloodFill(0, 0, 15);
  Line(lo, lo, hi, hi);
  ClearViewPort();
  // With clipping off, the viewport no longer limits the drawing and only the page's own bounds
  // do.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOff);
  Line(lo, hi, hi, lo);
  FillEllipse(hi, hi, max_word, max_word);
  SetViewPort(lo, lo, hi, hi, ClipOn);  // refused
  SetViewPort(hi, hi, lo, lo, ClipOff);  // refused
  SetViewPort(GetMaxX(), 0, GetMaxX() + 1, 10, ClipOn);  // refused
  // A refused viewport leaves the former one in force, so this still draws with the whole screen
  // and clipping off.
  Rectangle(lo, lo, hi, hi);
}

void relative_moves_that_wrap() {
  MoveTo(hi, hi);
  // The step from 32,767 wraps both coordinates to -32,768, and the move by lo then wraps them to
  // 0.
  LineRel(1, 1);
  MoveRel(lo, lo);
  // A pass moves x by 2 x 32,767, which is -2 in 16 bits, and y by -32,768 + 32,767 = -1. More
  // than 65,536 passes therefore take y through every value it can have.
  for (int i = 0; i < 70000; ++i) {
    LineRel(hi, lo);
    MoveRel(hi, hi);
  }
  LineTo(lo, lo);
}

// The rows share no state, since the test gives each a new PC; a row may leave any line style,
// fill or viewport behind.
const Extreme k_extremes[] = {
    {"lines across the whole plane, both ways",
     [] {
       for (const Word thickness : {NormWidth, ThickWidth})
         for (const Word style : {SolidLn, DottedLn, UserBitLn}) {
           // The pattern matters only to the user-defined style; the other styles bring their own.
           SetLineStyle(style, 0xA5A5, thickness);
           Line(lo, lo, hi, hi);
           Line(hi, hi, lo, lo);
           Line(lo, hi, hi, lo);
           Line(lo, 0, hi, 0);
           Line(0, lo, 0, hi);
           // Both ends are the same, so the line has no direction or length to divide by.
           Line(hi, hi, hi, hi);
           SetWriteMode(XORPut);
           Line(lo, 240, hi, 240);
           // Back to plain writing, or the next pass would draw all its lines with XOR.
           SetWriteMode(NormalPut);
         }
     }},
    {"rectangles of the whole plane and inverted",
     [] {
       for (const Word thickness : {NormWidth, ThickWidth}) {
         SetLineStyle(SolidLn, 0, thickness);
         Rectangle(lo, lo, hi, hi);
         Rectangle(hi, hi, lo, lo);
         // The sides run one pixel outside the screen, where a thick line can still reach the
         // edge.
         Rectangle(-1, -1, GetMaxX() + 1, GetMaxY() + 1);
       }
     }},
    {"circles and arcs of radius up to 65,535",
     [] {
       // All three radii exceed 32,767, so they would turn negative if held in a signed 16-bit
       // variable.
       for (const Integer at : {lo, Integer(0), Integer(320), hi})
         for (const Word r : {Word(38968), Word(50000), max_word}) {
           Circle(at, at, r);
           Arc(at, 240, 0, 360, r);
           // The start angle is above the end angle, so the arc runs through 0 degrees.
           Arc(320, at, 350, 10, r);
           Arc(at, at, max_word, 0, r);
         }
     }},
    {"ellipses with radii up to 65,535",
     [] {
       for (const Integer at : {lo, Integer(320), hi}) {
         Ellipse(at, at, 0, 360, max_word, max_word);
         // A radius of 1 against 65,535 gives the flattest ellipse; the last call of the loop has
         // no width at all.
         Ellipse(at, 240, 45, 135, max_word, 1);
         Ellipse(320, at, 270, 90, 1, max_word);
         Ellipse(at, at, 0, max_word, 0, max_word);
       }
     }},
    {"filled ellipses, pie slices and sectors at the extremes",
     [] {
       for (const Word pattern : {SolidFill, HatchFill, EmptyFill}) {
         SetFillStyle(pattern, 14);
         FillEllipse(320, 240, max_word, max_word);
         FillEllipse(lo, hi, max_word, 1);
         PieSlice(320, 240, 45, 315, max_word);
         PieSlice(hi, lo, 0, max_word, max_word);
         Sector(320, 240, 270, 90, max_word, max_word);
         Sector(lo, lo, 10, 20, max_word, 3);
       }
     }},
    {"bars and 3-D bars of the whole plane, inverted, at full depth",
     [] {
       Bar(lo, lo, hi, hi);
       Bar(hi, hi, lo, lo);
       // The depth is added to corners already at the limit, so the sums need more than 16 bits.
       Bar3D(lo, lo, hi, hi, max_word, TopOn);
       Bar3D(hi, hi, lo, lo, max_word, TopOn);
       Bar3D(0, 0, GetMaxX(), GetMaxY(), max_word, TopOff);
       Bar3D(600, 10, 630, 40, max_word, TopOn);
     }},
    {"flood fills from everywhere",
     [] {
       FloodFill(320, 100, 15);  // the whole empty screen
       SetFillStyle(XHatchFill, 3);
       Circle(320, 175, 100);
       FloodFill(320, 175, 15);
       FloodFill(lo, lo, 15);
       FloodFill(hi, hi, 0);
       FloodFill(GetMaxX(), GetMaxY(), 7);
     }},
    {"pixels at the extremes", [] {
       PutPixel(lo, lo, 15);
       PutPixel(hi, hi, 15);
       // The colour has bits set far beyond the 16 colours a pixel can hold.
       PutPixel(GetMaxX(), GetMaxY(), max_word);
       EXPECT_EQ(GetPixel(lo, hi), 0);
       EXPECT_EQ(GetPixel(GetMaxX() + 1, 0), 0);
     }},
    {"images partly and wholly off the screen", images_at_the_edges},
    {"the longest texts at the largest sizes, every font, both directions", text_at_the_limits},
    {"viewports at the limits", viewports_at_the_limits},
    {"relative moves and lines that wrap", relative_moves_that_wrap},
};

class Extremes : public ::testing::TestWithParam<machine::Adapter> {};

TEST_P(Extremes, every_operation_ends_and_writes_only_inside_its_page) {
  for (const Extreme& e : k_extremes) {
    // A new PC for each row keeps a failure tied to the row that caused it.
    TestPcOptions o;
    o.redirect = Redirect::Stdout;
    o.config.adapter = GetParam();
    // The empty path given to InitGraph means the current directory, so this is where the driver
    // and the fonts are found.
    o.config.dos_cwd = PC_GFX_DIR;
    TestPc pc(std::move(o));
    Integer driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    SetColor(15);
    e.draw();
    // The pages are examined before CloseGraph, which returns to the text screen.
    machine::Video& v = pc.video();
    // A mode with a single page has nothing to compare, so there the test shows only that the
    // drawing ends.
    if (v.page_count() > 1) {
      const std::uint8_t* hidden = v.page(1);
      const std::size_t bytes = static_cast<std::size_t>(v.info().width) * v.info().height;
      EXPECT_TRUE(std::all_of(hidden, hidden + bytes, [](std::uint8_t p) { return p == 0; })) << e.what;
    }
    CloseGraph();
  }
}

INSTANTIATE_TEST_SUITE_P(Graph, Extremes, ::testing::Values(machine::Adapter::Vga, machine::Adapter::Ega),
                         [](const auto& info) { return info.param == machine::Adapter::Vga ? "vga" : "ega"; });

}  // namespace
