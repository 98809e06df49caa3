// The board parts calculator: the size dialogue with its re-prompts and its
// failures, the board's geometry, the cursor (start cell, insets, moves with
// wrap-around), removing and restoring cells, and the count with its colours
// and its number.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "pc/graph.h"
#include "support/run_program.h"
#include "support/test_pc.h"

using pc::operator""_cp866;
using pc::testing::Image;
using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::standard_rgb;
namespace fs = std::filesystem;

namespace {

enum Colour { Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
              DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
              Yellow = 14, White = 15 };

std::uint32_t rgb(Colour c) { return standard_rgb[c]; }

// The sizes are typed at the console, then every key or snapshot comes 5 ms
// after the one before, so that each is taken on its own.
ProgramRun board(int length, int width, const std::vector<std::string>& tokens,
                 const std::optional<fs::path>& cwd = std::nullopt) {
  std::ostringstream s;
  s << "\"" << length << "\\r\" wait 10 \"" << width << "\\r\" wait 10";
  for (const std::string& t : tokens) s << " " << t << " wait 5";
  return run_program("board_parts/board_parts", {.script = s.str(), .env = {{"PC_LIMIT_MS", "100000"}}, .cwd = cwd});
}

ProgramRun dialogue(const std::string& script, const std::optional<fs::path>& cwd = std::nullopt) {
  return run_program("board_parts/board_parts", {.script = script, .env = {{"PC_LIMIT_MS", "100000"}}, .cwd = cwd});
}

std::string padded(const std::string& text) {
  return text + std::string(80 - pc::testing::utf8_chars(text).size(), ' ');
}

// The cells of a board as the screen shows them.
struct Geometry {
  int length, width, cw, ch;
  Geometry(int l, int w) : length(l), width(w), cw(600 / l), ch(400 / w) {}
  int left(int col) const { return 20 + (col - 1) * cw; }
  int top(int row) const { return 20 + (row - 1) * ch; }
};

// The colours of a cell's interior (without its grid lines), with their counts.
std::map<std::uint32_t, int> interior(const Image& img, const Geometry& g, int col, int row) {
  std::map<std::uint32_t, int> seen;
  for (int y = g.top(row) + 1; y < g.top(row) + g.ch; ++y)
    for (int x = g.left(col) + 1; x < g.left(col) + g.cw; ++x) ++seen[img.pixel(x, y)];
  return seen;
}

bool uniform(const Image& img, const Geometry& g, int col, int row, Colour c) {
  auto seen = interior(img, g, col, row);
  return seen.size() == 1 && seen.begin()->first == rgb(c);
}

struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

Box box_of(const Image& img, std::uint32_t colour) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.pixel(x, y) == colour) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

bool green_near(const Image& img, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.pixel(x + dx, y + dy) == rgb(Green)) return true;
  return false;
}

// The cells that show any green (the cursor, before the count).
std::vector<std::pair<int, int>> cells_with_green(const Image& img, const Geometry& g) {
  std::vector<std::pair<int, int>> cells;
  for (int col = 1; col <= g.length; ++col)
    for (int row = 1; row <= g.width; ++row)
      if (interior(img, g, col, row).count(rgb(Green))) cells.push_back({col, row});
  return cells;
}

// The count line as the graphics library draws it: "Число частей:" and the
// number, triplex at size 5, from (40, 465) at its bottom left.
std::vector<bool> count_text_mask(const std::string& digits) {
  pc::testing::TestPcOptions o;
  o.config.dos_cwd = fs::path(PC_COLLECTION_DIR) / "board_parts";
  pc::testing::TestPc pc(std::move(o));
  pc::Integer d = 9, m = 2;
  pc::graph::InitGraph(d, m, "");
  pc::graph::SetTextJustify(0, 0);
  pc::graph::SetTextStyle(1, 0, 5);
  pc::graph::OutTextXY(40, 465, pc::String("Число частей:"_cp866) + pc::String(digits));
  std::vector<bool> mask(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) mask[i] = pc.video().page(0)[i] != 0;
  return mask;
}

// Below the field, the count line is blue on cyan and nothing else is there.
void expect_count_line(const Image& img, const std::string& digits) {
  std::vector<bool> mask = count_text_mask(digits);
  int mismatches = 0, text = 0;
  for (int y = 430; y < 480; ++y)
    for (int x = 20; x < 640; ++x) {
      bool on = mask[y * 640 + x];
      text += on;
      if (img.pixel(x, y) != rgb(on ? Blue : Cyan)) ++mismatches;
    }
  EXPECT_GT(text, 100);
  EXPECT_EQ(mismatches, 0) << "count line for " << digits;
}

fs::path empty_folder() {
  fs::path empty = fs::temp_directory_path() / "pc_board_parts_no_driver";
  fs::create_directories(empty);
  return empty;
}

}  // namespace

// ---------------------------------------------------------------------------
// The size dialogue

TEST(BoardDialogue, sizes_out_of_range_are_asked_for_again_and_the_rest_of_a_line_is_dropped) {
  ProgramRun r = dialogue(
      "\"300\\r\" wait 10 \"0\\r\" wait 10 \"51\\r\" wait 10 \"-5\\r\" wait 10 \"65537\\r\" wait 10 \"\\r\" wait 10 "
      "\"12 34\\r\" wait 10 snap dialogue \"7\\r\" wait 10 snap board <Esc>");
  const std::string range = " Длина доски изменяется от 1 до 50 ", ask = " Введите длину доски ";
  const std::vector<std::string> rows = {range, ask, "300", ask, "0", ask, "51", ask, "-5", ask, "65537", ask, "",
                                         "12 34", " Ширина доски изменяется от 1 до 50 ", " Введите ширину доски ", ""};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(r.row("dialogue", static_cast<int>(i) + 1), padded(rows[i])) << "row " << i + 1;
  // 12 columns of 50 pixels and 7 rows of 57: the field ends at (620, 419).
  Image img = r.png("board");
  EXPECT_EQ(img.pixel(620, 100), rgb(White));
  EXPECT_EQ(img.pixel(621, 100), rgb(Red));
  EXPECT_EQ(img.pixel(100, 419), rgb(White));
  EXPECT_EQ(img.pixel(100, 420), rgb(Red));
  EXPECT_EQ(img.pixel(570, 100), rgb(White));
  EXPECT_EQ(img.pixel(100, 362), rgb(White));
  EXPECT_EQ(r.exit_code, 0);
}

TEST(BoardDialogue, text_that_is_no_number_ends_the_program_with_error_106) {
  ProgramRun r = dialogue("\"abc\\r\" wait 10 snap after");
  EXPECT_EQ(r.exit_code, 106);
  EXPECT_EQ(r.row("final", 3), padded("abc"));
  EXPECT_EQ(r.row("final", 4), padded("Runtime error 106 at 0000:0000."));
  EXPECT_NE(r.err.find("Runtime error 106"), std::string::npos);
}

TEST(BoardDialogue, the_end_of_the_input_ends_the_program_with_error_100) {
  struct Case {
    const char* script;
    int message_row;
  } cases[] = {
      {"\"\\x1A\"", 4},                                  // at the first question
      {"\"0\\r\" wait 10 \"\\x1A\"", 6},                 // after a refused length
      {"\"5\\r\" wait 10 \"\\r\" wait 10 \"\\x1A\"", 8},  // at the width, after an empty line
  };
  for (const Case& c : cases) {
    ProgramRun r = dialogue(c.script);
    EXPECT_EQ(r.exit_code, 100) << c.script;
    EXPECT_EQ(r.row("final", c.message_row), padded("Input ended while a number was expected.")) << c.script;
    EXPECT_EQ(r.row("final", c.message_row + 1), padded("Runtime error 100 at 0000:0000.")) << c.script;
  }
}

TEST(BoardDialogue, without_a_driver_file_the_library_stops_the_program_after_the_dialogue) {
  ProgramRun r = board(3, 4, {}, empty_folder());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.row("final", 4), padded(" Ширина доски изменяется от 1 до 50 "));
  EXPECT_EQ(r.row("final", 7), padded("Graphics Error: Graphics not initialized (use InitGraph)"));
  EXPECT_NE(r.err.find("Graphics Error: Graphics not initialized (use InitGraph)"), std::string::npos);
}

TEST(BoardProgram, esc_at_once_ends_the_program_without_counting) {
  ProgramRun r = board(5, 5, {"<Esc>"});
  EXPECT_EQ(r.exit_code, 0);
  Image img = r.png("final");
  EXPECT_EQ(img.height, 400);  // back in the text mode, blank
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.row("final", row), std::string(80, ' '));
}

// ---------------------------------------------------------------------------
// Geometry and cursor

TEST(BoardGeometry, field_frame_grid_and_start_cursor_for_each_size) {
  struct Case {
    int length, cw, right, inset_x;
    int width, ch, bottom, inset_y;
  } cases[] = {
      {1, 600, 620, 60, 1, 400, 420, 40},  {7, 85, 615, 8, 10, 40, 420, 4},   {20, 30, 620, 3, 11, 36, 416, 7},
      {21, 28, 608, 5, 30, 13, 410, 2},    {40, 15, 620, 3, 31, 12, 392, 4},  {41, 14, 594, 2, 41, 9, 389, 3},
      {43, 13, 579, 2, 42, 9, 398, 4},     {50, 12, 620, 2, 50, 8, 420, 4},   {2, 300, 620, 30, 2, 200, 420, 20},
      {7, 85, 615, 8, 3, 133, 419, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " x " + std::to_string(c.width));
    ProgramRun r = board(c.length, c.width, {"snap start", "<Esc>"});
    Image img = r.png("start");
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    // Frame: a red band of 5 pixels around the field, on the cyan background.
    for (int d = 1; d <= 5; ++d) {
      EXPECT_EQ(img.pixel(20 - d, 200), rgb(Red));
      EXPECT_EQ(img.pixel(c.right + d, 200), rgb(Red));
      EXPECT_EQ(img.pixel(200, 20 - d), rgb(Red));
      EXPECT_EQ(img.pixel(200, c.bottom + d), rgb(Red));
    }
    EXPECT_EQ(img.pixel(14, 200), rgb(Cyan));
    EXPECT_EQ(img.pixel(200, 14), rgb(Cyan));
    if (c.right + 6 < 640) {
      EXPECT_EQ(img.pixel(c.right + 6, 200), rgb(Cyan));
    }
    EXPECT_EQ(img.pixel(200, c.bottom + 6), rgb(Cyan));
    // Grid: white lines at every cell edge, none between.
    for (int i = 0; i <= c.length; ++i) EXPECT_EQ(img.pixel(20 + i * c.cw, 21), rgb(White)) << "column line " << i;
    for (int j = 0; j <= c.width; ++j) EXPECT_EQ(img.pixel(21, 20 + j * c.ch), rgb(White)) << "row line " << j;
    EXPECT_EQ(img.pixel(21, 21), rgb(Blue));
    EXPECT_EQ(img.pixel(c.right - 1, c.bottom - 1), rgb(Blue));
    // Cursor: a thick green rectangle set in by the insets, on the middle cell.
    const int col = c.length / 2 + 1, row = c.width / 2 + 1;
    const int x1 = 20 + (col - 1) * c.cw + c.inset_x, x2 = 20 + col * c.cw - c.inset_x;
    const int y1 = 20 + (row - 1) * c.ch + c.inset_y, y2 = 20 + row * c.ch - c.inset_y;
    EXPECT_EQ(box_of(img, rgb(Green)), (Box{x1 - 1, y1 - 1, x2 + 1, y2 + 1}));
    for (int t = -1; t <= 1; ++t) {
      EXPECT_EQ(img.pixel((x1 + x2) / 2, y1 + t), rgb(Green));
      EXPECT_EQ(img.pixel(x1 + t, (y1 + y2) / 2), rgb(Green));
    }
    // The two diagonals, thin: green at a quarter of each, within a pixel.
    EXPECT_TRUE(green_near(img, (3 * x1 + x2) / 4, (3 * y1 + y2) / 4));
    EXPECT_TRUE(green_near(img, (x1 + 3 * x2) / 4, (3 * y1 + y2) / 4));
    EXPECT_TRUE(green_near(img, (x1 + x2) / 2, (y1 + y2) / 2));
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST(BoardCursor, steps_wrap_around_on_every_edge_and_repaint_the_cell_left) {
  // 4 columns by 3 rows; the cursor starts on (3, 2).
  const std::vector<std::tuple<std::string, int, int>> steps = {
      {"<Right>", 4, 2}, {"<Right>", 1, 2}, {"<Left>", 4, 2}, {"<Up>", 4, 1},   {"<Right>", 1, 1},
      {"<Left>", 4, 1},  {"<Up>", 4, 3},    {"<Right>", 1, 3}, {"<Left>", 4, 3}, {"<Down>", 4, 1},
      {"<Left>", 3, 1},  {"<Up>", 3, 3},    {"<Down>", 3, 1},  {"<Left>", 2, 1}, {"<Up>", 2, 3},
      {"<Down>", 2, 1},  {"<Left>", 1, 1},  {"<Up>", 1, 3},    {"<Down>", 1, 1},
  };
  std::vector<std::string> tokens = {"snap s0"};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    tokens.push_back(std::get<0>(steps[i]));
    tokens.push_back("snap s" + std::to_string(i + 1));
  }
  tokens.push_back("<Esc>");
  ProgramRun r = board(4, 3, tokens);
  const Geometry g(4, 3);
  const Box start = box_of(r.png("s0"), rgb(Green));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto& [key, col, row] = steps[i];
    Image img = r.png("s" + std::to_string(i + 1));
    EXPECT_EQ(cells_with_green(img, g), (std::vector<std::pair<int, int>>{{col, row}})) << "step " << i + 1 << " " << key;
    const Box b = box_of(img, rgb(Green));
    const int dx = (col - 3) * g.cw, dy = (row - 2) * g.ch;
    EXPECT_EQ(b, (Box{start.x1 + dx, start.y1 + dy, start.x2 + dx, start.y2 + dy})) << "step " << i + 1;
    for (int c = 1; c <= 4; ++c)
      for (int rw = 1; rw <= 3; ++rw)
        if (c != col || rw != row) {
          EXPECT_TRUE(uniform(img, g, c, rw, Blue)) << "step " << i + 1 << " cell " << c << "," << rw;
        }
  }
  EXPECT_EQ(r.exit_code, 0);
}

TEST(BoardCursor, on_a_single_column_or_row_the_cursor_stays_where_it_is) {
  struct Case {
    int length, width;
    const char* key;
  } cases[] = {{1, 3, "<Left>"}, {1, 3, "<Right>"}, {3, 1, "<Up>"}, {3, 1, "<Down>"}};
  for (const Case& c : cases) {
    ProgramRun r = board(c.length, c.width, {"snap before", c.key, "snap after", "<Esc>"});
    EXPECT_EQ(box_of(r.png("after"), rgb(Green)), box_of(r.png("before"), rgb(Green))) << c.key;
    EXPECT_EQ(cells_with_green(r.png("after"), Geometry(c.length, c.width)),
              (std::vector<std::pair<int, int>>{{c.length / 2 + 1, c.width / 2 + 1}}))
        << c.key;
  }
}

TEST(BoardKeys, enter_space_and_alt_d_toggle_and_capitals_move_while_lower_case_does_nothing) {
  // 3 x 2: the cursor starts on (2, 2).
  ProgramRun r = board(3, 2,
                       {"<Enter>", "snap removed", "<Enter>", "snap restored", "<Space>", "snap space", "<Alt-D>",
                        "snap altd", "\"phkmc\"", "<Home>", "<F1>", "<Del>", "snap lower", "<Space>", "\"K\"",
                        "snap left", "\"H\"", "snap up", "\"M\"", "snap right", "\"P\"", "snap down", "<Esc>"});
  const Geometry g(3, 2);
  auto cell_is = [&](const std::string& snap, int col, int row, Colour c) {
    auto seen = interior(r.png(snap), g, col, row);
    seen.erase(rgb(Green));
    return seen.size() == 1 && seen.begin()->first == rgb(c);
  };
  EXPECT_TRUE(cell_is("removed", 2, 2, DarkGrey));
  EXPECT_TRUE(cell_is("restored", 2, 2, Blue));
  EXPECT_TRUE(cell_is("space", 2, 2, DarkGrey));
  EXPECT_TRUE(cell_is("altd", 2, 2, Blue));
  EXPECT_EQ(cells_with_green(r.png("removed"), g), (std::vector<std::pair<int, int>>{{2, 2}}));
  // Lower-case letters and other extended keys leave board and cursor alone.
  EXPECT_EQ(r.png("lower").rgb, r.png("altd").rgb);
  // The removed cell is dark grey again, without the cursor, once it has left.
  Image left = r.png("left");
  EXPECT_EQ(cells_with_green(left, g), (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_TRUE(uniform(left, g, 2, 2, DarkGrey));
  EXPECT_EQ(cells_with_green(r.png("up"), g), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(cells_with_green(r.png("right"), g), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(cells_with_green(r.png("down"), g), (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(r.exit_code, 0);
}

// ---------------------------------------------------------------------------
// Counting

TEST(BoardCount, parts_are_found_column_by_column_and_coloured_by_their_labels) {
  struct Cell {
    int col, row;
    Colour colour;
  };
  struct Case {
    const char* name;
    int length, width;
    std::vector<std::string> keys;  // before the count
    const char* count;
    std::vector<Cell> cells;
  };
  const std::vector<Case> cases = {
      // Cursor on (2, 2): (1, 3) and (3, 1) remain, the one in column 1 is found first.
      {"two_corners_of_3x3", 3, 3,
       {"<Enter>", "<Left>", "<Enter>", "<Up>", "<Enter>", "<Right>", "<Enter>", "<Down>", "<Down>", "<Enter>",
        "<Right>", "<Enter>", "<Up>", "<Enter>"},
       "2",
       {{1, 3, Green}, {3, 1, Cyan}, {1, 1, DarkGrey}, {2, 2, DarkGrey}, {3, 3, DarkGrey}, {2, 3, DarkGrey}}},
      // Cells touching at a corner only are two parts.
      {"corner_touch", 2, 2, {"<Left>", "<Enter>", "<Up>", "<Right>", "<Enter>"}, "2",
       {{1, 1, Green}, {2, 2, Cyan}, {1, 2, DarkGrey}, {2, 1, DarkGrey}}},
      {"ring_around_a_hole", 3, 3, {"<Space>"}, "1",
       {{1, 1, Green}, {2, 1, Green}, {3, 3, Green}, {1, 3, Green}, {2, 2, DarkGrey}}},
      {"no_present_cell", 1, 1, {"<Space>"}, "0", {{1, 1, DarkGrey}}},
      {"full_50x50_counted_with_capital_c", 50, 50, {}, "1", {{1, 1, Green}, {26, 26, Green}, {50, 50, Green}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> tokens = c.keys;
    tokens.push_back(c.length == 50 ? "\"C\"" : "<F9>");
    tokens.push_back("snap count");
    tokens.push_back("<Enter>");
    ProgramRun r = board(c.length, c.width, tokens);
    Image img = r.png("count");
    const Geometry g(c.length, c.width);
    for (const Cell& cell : c.cells)
      EXPECT_TRUE(uniform(img, g, cell.col, cell.row, cell.colour)) << cell.col << "," << cell.row;
    EXPECT_EQ(img.pixel(20, 20), rgb(White));
    expect_count_line(img, c.count);
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST(BoardCount, no_cursor_is_left_after_the_count_and_keys_before_enter_are_dropped) {
  ProgramRun r = board(4, 4, {"<Space>", "<F9>", "snap count", "<Right>", "\"M \"", "snap later", "<Enter>"});
  const Geometry g(4, 4);
  Image count = r.png("count"), later = r.png("later");
  EXPECT_TRUE(uniform(count, g, 3, 3, DarkGrey));  // the cursor's cell, without the cursor
  for (int col = 1; col <= 4; ++col)
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(interior(later, g, col, row), interior(count, g, col, row)) << col << "," << row;
      if (col != 3 || row != 3) {
        EXPECT_TRUE(uniform(count, g, col, row, Green));
      }
    }
  EXPECT_EQ(r.exit_code, 0);
}

TEST(BoardCount, a_checkerboard_of_50x50_holds_1250_parts) {
  // Capital letters move the cursor: H up, K left, M right, P down. From
  // (26, 26) to (1, 1), then row by row: a Space removes every cell whose
  // column and row add up to an odd number, 50 M's bring the cursor round to
  // column 1 again, and a P goes down a row.
  std::string keys(25, 'H');
  keys += std::string(25, 'K');
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 50; ++col) {
      if ((col + row) % 2 == 1) keys += ' ';
      keys += 'M';
    }
    keys += 'P';
  }
  ProgramRun r = board(50, 50, {"\"" + keys + "\"", "snap edited", "<F9>", "snap count", "<Enter>"});
  const Geometry g(50, 50);
  Image edited = r.png("edited");
  EXPECT_EQ(cells_with_green(edited, g), (std::vector<std::pair<int, int>>{{1, 1}}));
  Image img = r.png("count");
  // Column 1 holds the parts 1 to 25 in rows 1, 3, 5, ...: the n-th part has label n + 1.
  const std::vector<std::pair<int, Colour>> column1 = {
      {1, Green},   {3, Cyan},       {5, Red},       {7, Magenta},       {9, Brown},  {11, LightGrey},
      {13, Yellow}, {15, LightBlue}, {17, LightGreen}, {19, LightCyan}, {21, LightRed}, {23, LightMagenta},
      {25, Yellow}, {49, Yellow}};
  for (const auto& [row, colour] : column1) EXPECT_TRUE(uniform(img, g, 1, row, colour)) << "row " << row;
  for (int col = 1; col <= 50; ++col)
    for (int row = 1; row <= 50; ++row) {
      if ((col + row) % 2 == 1) {
        EXPECT_TRUE(uniform(img, g, col, row, DarkGrey)) << col << "," << row;
      } else if (col >= 2) {
        // Parts 26 to 1250, those past the 254th label among them: yellow.
        EXPECT_TRUE(uniform(img, g, col, row, Yellow)) << col << "," << row;
      }
    }
  expect_count_line(img, "1250");
  EXPECT_EQ(r.exit_code, 0);
}
