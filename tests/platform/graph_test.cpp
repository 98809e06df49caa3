// The graphics library's public layer: start and close, results and their
// messages, the driver file, registrations, fonts, pages, palette, the error
// stop, and BIOS text on a graphics screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graph/driver_file.h"
#include "linked_graphics.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/system.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::graph;
using pc::testing::exit_code_of;
using pc::testing::Redirect;
using pc::testing::TestPc;
using pc::testing::TestPcOptions;
using pc::testing::Units;
namespace fs = std::filesystem;

namespace {

// A driver directory of its own for each test: EGAVGA.DRV and the fonts the
// build generated, or whatever a test puts there.
class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep tests that run at the same time out of each
    // other's directories.
    m_dir = fs::temp_directory_path() / ("pc_graph_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that ended early may have left a directory of the same name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    write_file("EGAVGA.DRV", encode_driver(egavga_driver()));
    // Only these three fonts are copied. Tests rely on the others, such as GOTH.CHR, being absent.
    for (const char* f : {"TRIP.CHR", "SCRI.CHR", "SYSV.CHR"}) fs::copy_file(fs::path(PC_GFX_DIR) / f, m_dir / f);
  }
  void TearDown() override {
    // The PC goes first, while the directory it uses as its current one still exists.
    m_pc.reset();
    fs::remove_all(m_dir);
  }

  // Replaces the test's PC, so a reference from an earlier call no longer holds. The files in
  // m_dir stay, which lets a test change them before or after the start.
  TestPc& start_pc(machine::Adapter adapter = machine::Adapter::Vga, Units units = Units::Dos) {
    TestPcOptions o;
    o.units = units;
    o.redirect = Redirect::Stdout;
    o.config.adapter = adapter;
    o.config.dos_cwd = m_dir;
    o.config.drives_root = m_dir / "drives";
    // Without this, make_unique would build the new PC while the old one was still alive, since
    // the assignment destroys the old one last.
    m_pc.reset();
    m_pc = std::make_unique<TestPc>(std::move(o));
    return *m_pc;
  }
  // Replaces a file of the same name; an empty vector leaves an empty file.
  void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(m_dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Reads from the build's directory, not from m_dir, so it works whatever a test has removed.
  std::vector<std::uint8_t> read_gfx(const char* name) {
    std::ifstream in(fs::path(PC_GFX_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // InitGraph writes the driver and mode it found into its arguments, so copies take them. Reading
  // the result also resets it: a test must use the value returned here, as a second GraphResult
  // gives grOk.
  int start_graphics(Integer driver = Detect, Integer mode = 0, const char* dir = "") {
    Integer d = driver, m = mode;
    InitGraph(d, m, dir);
    return GraphResult();
  }
  // Reads the stored colour number, not the colour shown, at screen coordinates whatever the
  // viewport. It checks no bounds, so the point must be on the page and the PC started.
  std::uint8_t pixel(int x, int y, int page = 0) { return m_pc->video().page(page)[y * m_pc->video().info().width + x]; }

  fs::path m_dir;
  std::unique_ptr<TestPc> m_pc;
};

}  // namespace

TEST_F(GraphTest, detection_starts_the_screen_of_the_adapter) {
  struct Case {
    machine::Adapter adapter;
    int result, driver, mode, max_x, max_y;
  } cases[] = {
      {machine::Adapter::Vga, grOk, VGA, VGAHi, 639, 479},
      {machine::Adapter::Ega, grOk, EGA, EGAHi, 639, 349},
      {machine::Adapter::None, grNotDetected, grNotDetected, 0, 0, 0},
  };
  for (const Case& c : cases) {
    start_pc(c.adapter);
    Integer d = Detect, m = 0;
    InitGraph(d, m, "");
    EXPECT_EQ(GraphResult(), c.result);
    EXPECT_EQ(d, c.driver);
    // Without a graphics screen the queries below would stop the program instead of returning a
    // value.
    if (c.result != grOk) continue;
    EXPECT_EQ(m, c.mode);
    EXPECT_EQ(GetMaxX(), c.max_x);
    EXPECT_EQ(GetMaxY(), c.max_y);
    EXPECT_EQ(GetColor(), 15);
    EXPECT_EQ(GraphResult(), grOk);  // reading the result reset it
  }
}

TEST_F(GraphTest, an_explicit_driver_needs_its_hardware_and_a_known_mode) {
  start_pc(machine::Adapter::Ega);
  // The adapter must be able to run the driver asked for: an EGA refuses the VGA driver, while a
  // VGA accepts the EGA one below.
  EXPECT_EQ(start_graphics(VGA, VGAHi), grNotDetected);
  EXPECT_EQ(start_graphics(EGA, EGAHi), grOk);
  CloseGraph();
  start_pc(machine::Adapter::Vga);
  EXPECT_EQ(start_graphics(VGA, 0), grInvalidMode);
  EXPECT_EQ(start_graphics(EGA, EGAHi), grOk);  // a VGA runs the EGA mode
  EXPECT_EQ(GetMaxY(), 349);
}

TEST_F(GraphTest, a_missing_driver_file_names_itself_in_the_message) {
  start_pc();
  fs::remove(m_dir / "EGAVGA.DRV");
  Integer d = Detect, m = 0;
  InitGraph(d, m, "");
  Integer code = GraphResult();
  EXPECT_EQ(code, grFileNotFound);
  // The file name in brackets comes from the failed start, not from the code passed in.
  EXPECT_EQ(GraphErrorMsg(code).str(), "Device driver file not found (EGAVGA.DRV)");
  EXPECT_TRUE(m_pc->video().text_mode());
}

TEST_F(GraphTest, a_corrupt_driver_file_is_an_invalid_driver) {
  std::vector<std::uint8_t> good = encode_driver(egavga_driver());
  // An empty file, one cut off after ten bytes, and one of the right length filled with a single
  // value.
  std::vector<std::vector<std::uint8_t>> bad = {
      {}, {good.begin(), good.begin() + 10}, std::vector<std::uint8_t>(good.size(), 0x41)};
  auto flipped = good;
  flipped[16] ^= 0x01;  // a mode's width, caught by the checksum
  bad.push_back(flipped);
  // Extra bytes at the end are refused too: the length must match exactly.
  auto longer = good;
  longer.push_back(0);
  bad.push_back(longer);
  // A name whose NUL padding carries something after all, checksum and all.
  bad.push_back(encode_driver({std::string("EGAVGA\0X", 8), egavga_driver().modes}));
  for (const auto& bytes : bad) {
    // A new PC for each image, so that no driver accepted or refused before can affect the result.
    start_pc();
    write_file("EGAVGA.DRV", bytes);
    EXPECT_EQ(start_graphics(), grInvalidDriver) << bytes.size();
    EXPECT_EQ(GraphErrorMsg(grInvalidDriver).str(), "Invalid device driver file (EGAVGA.DRV)");
  }
}

TEST_F(GraphTest, the_driver_directory_follows_the_dos_path_rules) {
  start_pc();
  fs::create_directories(m_dir / "drives" / "e" / "PC" / "GFX");
  // The directory "drives/e" stands for drive E:. The file gets a lower-case name under upper-case
  // directories, so the starts below succeed only if names are matched without regard to case.
  fs::rename(m_dir / "EGAVGA.DRV", m_dir / "drives" / "e" / "PC" / "GFX" / "egavga.drv");
  EXPECT_EQ(start_graphics(Detect, 0, ""), grFileNotFound);
  EXPECT_EQ(start_graphics(Detect, 0, "E:\\PC\\GFX"), grOk);
  // Forward slashes, lower case and a closing slash must lead to the same directory.
  EXPECT_EQ(start_graphics(Detect, 0, "e:/pc/gfx/"), grOk);
}

TEST_F(GraphTest, a_registered_driver_needs_no_file) {
  start_pc();
  fs::remove(m_dir / "EGAVGA.DRV");
  // A negative number means that the image was refused; zero or above means that it was
  // registered.
  EXPECT_LT(RegisterGraphDriver(std::vector<std::uint8_t>{1, 2, 3}), 0);
  std::vector<std::uint8_t> image = encode_driver(egavga_driver());
  EXPECT_GE(RegisterGraphDriver(image), 0);
  // The path leads nowhere, so the start can succeed only with the registered image.
  EXPECT_EQ(start_graphics(VGA, VGAHi, "c:\\nowhere"), grOk);
}

TEST_F(GraphTest, calls_before_the_start_stop_the_program) {
  start_pc();
  EXPECT_EQ(GetColor(), 15);  // needs no screen
  CloseGraph();               // changes nothing
  // The stop is an exit of the emulated program with code 1, which exit_code_of turns into a value
  // so that the test can go on.
  EXPECT_EQ(exit_code_of([] { SetColor(2); }), 1);
  // The redirected output gets the DOS line end, CR LF, while the host's error stream gets a bare
  // LF.
  EXPECT_EQ(m_pc->host().out, "Graphics Error: Graphics not initialized (use InitGraph)\r\n");
  EXPECT_EQ(m_pc->host().err, "Graphics Error: Graphics not initialized (use InitGraph)\n");
  // Lambdas that capture nothing convert to plain function pointers, so one list can hold them
  // all. Queries such as GetMaxX stop the program just as drawing does.
  for (auto call : std::initializer_list<void (*)()>{
           [] { PutPixel(1, 1, 1); }, [] { SetFillStyle(1, 1); }, [] { GetMaxX(); }, [] { ImageSize(0, 0, 1, 1); },
           [] { SetBkColor(1); }, [] { Line(0, 0, 1, 1); }, [] { SetTextStyle(1, 0, 1); }, [] { ClearDevice(); }})
    EXPECT_EQ(exit_code_of(call), 1);
}

TEST_F(GraphTest, the_error_stop_goes_through_the_console_when_it_is_used) {
  start_pc(machine::Adapter::Vga, Units::Crt);
  crt::GotoXY(1, 3);
  EXPECT_EQ(exit_code_of([] { SetColor(2); }), 1);
  // The message is 56 characters long and starts where GotoXY left the cursor.
  EXPECT_EQ(m_pc->row_text(3).substr(0, 56), "Graphics Error: Graphics not initialized (use InitGraph)");
}

TEST_F(GraphTest, closing_returns_to_a_blank_text_screen) {
  start_pc();
  start_graphics();
  PutPixel(5, 5, 14);
  CloseGraph();
  EXPECT_TRUE(m_pc->video().text_mode());
  EXPECT_EQ(m_pc->row_text(1), std::string(80, ' '));
  // After closing, drawing is the same error as before the first start.
  EXPECT_EQ(exit_code_of([] { PutPixel(1, 1, 1); }), 1);
  EXPECT_EQ(start_graphics(), grOk);  // and it can start again
}

TEST_F(GraphTest, a_viewport_beyond_the_screen_is_refused_with_minus_11) {
  start_pc();
  start_graphics();
  // Both far corners are outside: 851 is above 639 and 635 above 479. The call changes nothing,
  // and the second reading of the result shows that the first one cleared it.
  SetViewPort(214, 160, 851, 635, ClipOn);
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(GraphResult(), grOk);
  PutPixel(0, 0, 9);
  EXPECT_EQ(pixel(0, 0), 9);  // the whole screen stays the drawing area
  SetViewPort(10, 10, 20, 20, ClipOn);
  EXPECT_EQ(GraphResult(), grOk);
  // The point counts from the viewport's corner, so it lands at (10, 10) on the screen.
  PutPixel(0, 0, 4);
  EXPECT_EQ(pixel(10, 10), 4);
}

TEST_F(GraphTest, background_and_palette_change_what_colours_show_not_pixels) {
  start_pc();
  start_graphics();
  PutPixel(3, 3, 9);
  // Only the palette entry of colour 0 changes: the pixels keep their numbers, and those that hold
  // 0 look different.
  SetBkColor(9);
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_EQ(pixel(3, 3), 9);
  EXPECT_EQ(m_pc->video().rgb_of(0).b, 0xFF);  // colour 0 shows light blue
  SetBkColor(0);
  EXPECT_EQ(m_pc->video().rgb_of(0).b, 0x00);
  // The components are on the VGA's scale of 0 to 63. Widened to eight bits, 50 becomes 50 x 4 + 3
  // = 203, or 0xCB.
  SetRGBPalette(0, 50, 50, 50);
  machine::Rgb8 grey = m_pc->video().rgb_of(0);
  EXPECT_EQ(grey.r, 0xCB);
  EXPECT_EQ(grey.g, 0xCB);
}

TEST_F(GraphTest, pages_draw_on_the_active_page_while_the_visual_one_shows) {
  start_pc();
  // The EGA mode is chosen, though the adapter is a VGA, because it has two pages.
  start_graphics(EGA, EGAHi);
  SetActivePage(1);
  PutPixel(7, 7, 12);
  EXPECT_EQ(pixel(7, 7, 0), 0);
  EXPECT_EQ(pixel(7, 7, 1), 12);
  EXPECT_EQ(m_pc->video().visual_page(), 0);
  SetVisualPage(1);
  EXPECT_EQ(m_pc->video().visual_page(), 1);
  // Clears the active page, which is page 1 here. Page numbers start at 0, so page 2 below does
  // not exist.
  ClearDevice();
  EXPECT_EQ(pixel(7, 7, 1), 0);
  SetActivePage(2);
  EXPECT_EQ(GraphResult(), grError);
}

TEST_F(GraphTest, unknown_or_unloadable_fonts_fall_back_to_the_8x8_font_at_size_1) {
  start_pc();
  start_graphics();
  SetTextStyle(fonts::DefaultFont, HorizDir, 8);
  // Two characters of 8 pixels at size 8 are 2 x 8 x 8 = 128 wide; after the fallback to size 1
  // they are 16.
  EXPECT_EQ(TextWidth("ab"), 128);
  EXPECT_EQ(TextHeight("ab"), 64);
  struct Case {
    int font;
    int result;
  } cases[] = {{10, grInvalidFontNum}, {65488, grInvalidFontNum}, {fonts::GothicFont, grFontNotFound}};
  // Number 10 is the first user font, but none is installed here. GothicFont is a known number
  // whose file SetUp did not copy.
  for (const Case& c : cases) {
    SetTextStyle(static_cast<Word>(c.font), HorizDir, 8);
    EXPECT_EQ(GraphResult(), c.result) << c.font;
    EXPECT_EQ(TextWidth("ab"), 16) << c.font;
    EXPECT_EQ(TextHeight("ab"), 8) << c.font;
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next call reads it. The result now changes from a missing font to an invalid one.
  std::ofstream(m_dir / "GOTH.CHR") << "not a font";
  SetTextStyle(fonts::GothicFont, HorizDir, 8);
  EXPECT_EQ(GraphResult(), grInvalidFont);
  EXPECT_EQ(GraphErrorMsg(grInvalidFont).str(), "Invalid font file (GOTH.CHR)");
  EXPECT_EQ(TextWidth("ab"), 16);
}

TEST_F(GraphTest, stroke_fonts_load_at_set_text_style_and_grow_with_the_size) {
  start_pc();
  start_graphics();
  SetTextStyle(fonts::TriplexFont, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grOk);
  int previous = 0;
  for (Word size = 1; size <= 11; ++size) {
    SetTextStyle(fonts::TriplexFont, HorizDir, size);
    int w = TextWidth("Windows");
    // Each size must be strictly wider than the one before; two sizes that gave the same width
    // would fail.
    EXPECT_GT(w, previous) << size;
    previous = w;
  }
  // With the file gone, success shows that the font came from memory, and the failure after
  // CloseGraph shows that closing dropped it.
  fs::remove(m_dir / "TRIP.CHR");
  SetTextStyle(fonts::TriplexFont, HorizDir, 4);  // still loaded
  EXPECT_EQ(GraphResult(), grOk);
  CloseGraph();  // frees it
  start_graphics();
  SetTextStyle(fonts::TriplexFont, HorizDir, 4);
  EXPECT_EQ(GraphResult(), grFontNotFound);
}

TEST_F(GraphTest, user_fonts_are_numbered_from_10_and_registered_fonts_need_no_file) {
  start_pc();
  // Fonts can be installed before graphics starts. Names are compared without regard to case, so
  // the same name gets its number again and only a new one takes the next.
  EXPECT_EQ(InstallUserFont("Sysv"), 10);
  EXPECT_EQ(InstallUserFont("SYSV"), 10);
  EXPECT_EQ(InstallUserFont("Other"), 11);
  std::vector<std::uint8_t> trip = read_gfx("TRIP.CHR");
  // The font is recognized from its contents, and the call returns its number for SetTextStyle. A
  // refused image returns the negative error code instead.
  EXPECT_EQ(RegisterGraphFont(trip), fonts::TriplexFont);
  EXPECT_EQ(RegisterGraphFont(std::vector<std::uint8_t>{0, 1, 2}), grInvalidFont);
  fs::remove(m_dir / "TRIP.CHR");
  start_graphics();
  SetTextStyle(10, HorizDir, 9);
  EXPECT_EQ(GraphResult(), grOk);
  // Installing "Other" only reserved a number; that its file is missing shows up when the font is
  // first selected.
  SetTextStyle(11, HorizDir, 9);
  EXPECT_EQ(GraphResult(), grFontNotFound);
  SetTextStyle(fonts::TriplexFont, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(GraphTest, images_are_never_written_past_their_heap_block) {
  start_pc();
  start_graphics();
  // Fills the area with a colour other than 0, so that a wrongly stored image has something to
  // show.
  Bar(0, 0, 50, 50);
  Pointer small = nullptr;
  system::GetMem(small, 10);
  GetImage(0, 0, 50, 50, small);  // too small: nothing is stored
  // Relies on GetMem handing out zeroed memory, as the test itself writes nothing to the block.
  EXPECT_EQ(static_cast<std::uint8_t*>(small)[0], 0);
  std::uint8_t outside[4096] = {};
  // The size of a target is known only for blocks from GetMem; for an array like this one nothing
  // is stored.
  GetImage(0, 0, 10, 10, outside);  // not a heap block
  EXPECT_EQ(outside[0], 0);
  // Four planes of 360 / 8 = 45 bytes over 360 rows, plus 6 bytes of header, make 64,806. With 361
  // pixels a plane's row takes 46 bytes, the total of 66,430 exceeds 65,535, and the answer is 0.
  EXPECT_EQ(ImageSize(0, 0, 359, 359), 64806);
  EXPECT_EQ(ImageSize(0, 0, 360, 360), 0);
}

TEST_F(GraphTest, console_output_through_the_bios_draws_on_the_graphics_screen) {
  start_pc(machine::Adapter::Vga, Units::Crt);
  start_graphics();
  crt::DirectVideo = false;
  system::Write("\xDB");  // a full block in the VGA's 8x16 cell, in the text colour
  EXPECT_EQ(pixel(0, 0), 7);
  // The last pixel of the first cell; (8, 0) below already belongs to the next cell and must stay
  // dark.
  EXPECT_EQ(pixel(7, 15), 7);
  EXPECT_EQ(pixel(8, 0), 0);
}

TEST_F(GraphTest, the_linked_driver_and_triplex_font_need_no_files) {
  start_pc();
  fs::remove(m_dir / "EGAVGA.DRV");
  fs::remove(m_dir / "TRIP.CHR");
  // Both files are removed first, so the start and the font can come only from the images linked
  // into the program.
  EXPECT_GE(RegisterGraphDriver(pc::linked::driver()), 0);
  EXPECT_EQ(RegisterGraphFont(pc::linked::triplex_font()), fonts::TriplexFont);
  EXPECT_EQ(start_graphics(VGA, VGAHi, "c:\\pc\\gfx"), grOk);
  SetTextStyle(fonts::TriplexFont, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_GT(TextWidth("* * * НЛО * * *"_cp866), 100);
}

TEST_F(GraphTest, the_line_input_echoes_on_the_graphics_screen_from_its_top_left_corner) {
  // Built by hand because start_pc takes no key script and redirects the output, while this test
  // needs the keys and the echo on the screen.
  TestPcOptions o;
  o.units = Units::Crt;
  o.script = "\"\\xDB\\r\"";
  o.config.dos_cwd = m_dir;
  m_pc.reset();
  m_pc = std::make_unique<TestPc>(std::move(o));
  start_graphics();
  // Returns when the scripted Enter arrives; without it the line would have no end.
  system::ReadLn();
  EXPECT_EQ(pixel(0, 0), 7);  // the echoed full block, 8 x 16, in the text colour
  EXPECT_EQ(pixel(7, 15), 7);
  EXPECT_EQ(pixel(8, 0), 0);
}
