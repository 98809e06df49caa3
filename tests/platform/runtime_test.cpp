// The run-time library: random numbers, reals, texts, output formats, the
// heap and the run-time error report.
#include <gtest/gtest.h>

#include <vector>

#include "pc/system.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::system;
using pc::testing::exit_code_of;
using pc::testing::Redirect;
using pc::testing::TestPc;

namespace {

// Makes one Random call for each element, in order, so n draws move the shared RandSeed on by n
// steps. Callers keep a TestPc alive around it.
std::vector<int> draws(int n, Word range) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(Random(range));
  return v;
}

// Sends the program's output to host().out, where tests compare it byte for byte. Without the
// redirection it goes to the emulated screen.
TestPc with_stdout() { return TestPc({.redirect = Redirect::Stdout}); }

}  // namespace

// Each run has its own scope, so the first machine is gone before the second starts and no seed
// can carry over.
TEST(RandomNumbers, every_run_starts_from_seed_0_with_the_same_draws) {
  std::vector<int> first, second;
  {
    TestPc pc;
    EXPECT_EQ(static_cast<LongInt>(RandSeed), 0);
    first = draws(50, 640);
  }
  {
    TestPc pc;
    second = draws(50, 640);
  }
  EXPECT_EQ(first, second);
  // The sequence itself, as a regression guard.
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 4), (std::vector<int>{0, 20, 551, 129}));
}

TEST(RandomNumbers, whole_and_real_draws_come_from_one_sequence) {
  TestPc pc;
  // The number drawn doesn't matter here, only how far the call moves the seed.
  Random(10);
  LongInt after_whole = RandSeed;
  // Going back to the starting seed lets the real draw take the same step as the whole one. If the
  // two kinds moved the seed differently, mixing them would change every later draw.
  RandSeed = 0;
  Real r = Random();
  EXPECT_EQ(static_cast<LongInt>(RandSeed), after_whole);
  EXPECT_GE(r.value(), 0.0);
  EXPECT_LT(r.value(), 1.0);
}

// The range is exclusive: Random(16) gives 0 to 15. A range of 1 therefore leaves only 0, and a
// range of 0 also gives 0 instead of failing.
TEST(RandomNumbers, draws_stay_in_range_and_a_seed_replays_them) {
  TestPc pc;
  RandSeed = 1;
  std::vector<int> a = draws(1000, 16);
  for (int v : a) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 16);
  }
  RandSeed = 1;
  EXPECT_EQ(draws(1000, 16), a);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST(RandomNumbers, randomize_packs_the_time_of_day_into_the_seed) {
  TestPc pc({.config = {.clock_start = {12, 34, 56, 78}}});
  Randomize();
  // Each part of the time takes one byte, the hour highest: 12, 34, 56 and 78 are 0x0C, 0x22, 0x38
  // and 0x4E.
  EXPECT_EQ(static_cast<LongInt>(RandSeed), 0x0C22384E);
}

// 1e60 would fit in a C++ double, so the overflow case needs Real to check its own smaller range.
// Likewise 3e9 is a valid Real but lies past the 32-bit limit of 2,147,483,647.
TEST(Reals, run_time_errors_instead_of_infinities) {
  TestPc pc = with_stdout();
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
  } cases[] = {
      {"division by zero", [] { Real z = 0; Real r = Real(1) / z; (void)r; }, 200},
      {"zero by zero", [] { Real z = 0; Real r = z / z; (void)r; }, 200},
      {"overflow", [] { Real r = Real(1e30) * Real(1e30); (void)r; }, 205},
      {"round past 32 bits", [] { Round(Real(3e9)); }, 207},
      {"trunc past 32 bits", [] { Trunc(Real(-3e9)); }, 207},
      {"square root of a negative", [] { Sqrt(Real(-1)); }, 207},
  };
  // exit_code_of returns after the body has ended in an error, so one machine serves all the
  // cases.
  for (const Case& c : cases) EXPECT_EQ(exit_code_of(c.body), c.code) << c.what;
}

// Rounding halves to even would give 2 and -2 for the first two values, so those are the cases
// that tell the rules apart.
TEST(Reals, rounding_halves_away_from_zero_and_truncation_towards_it) {
  TestPc pc;
  EXPECT_EQ(Round(Real(2.5)), 3);
  EXPECT_EQ(Round(Real(-2.5)), -3);
  EXPECT_EQ(Round(Real(319.5)), 320);
  EXPECT_EQ(Trunc(Real(2.7)), 2);
  EXPECT_EQ(Trunc(Real(-2.7)), -2);
}

TEST(Texts, are_cut_at_their_capacity) {
  TestPc pc;
  String s;
  // The last 45 of the 300 characters find no room and are dropped without an error.
  for (int i = 0; i < 300; ++i) s = s + Char('x');
  EXPECT_EQ(Length(s), 255);
  ShortString<5> short_text = String("abcdefgh");
  EXPECT_EQ(short_text.str(), "abcde");
  EXPECT_EQ((String("ab") + "cd" + Char('e')).str(), "abcde");
}

// Positions count from 1. An index of 0 acts as 1 without shortening the count, a count past the
// end is cut, and an index past the end gives an empty text.
TEST(Texts, copy_takes_what_exists) {
  TestPc pc;
  String s = "hello";
  struct Case {
    int index, count;
    const char* expected;
  } cases[] = {{1, 2, "he"}, {4, 80, "lo"}, {6, 1, ""}, {0, 2, "he"}, {2, 0, ""}, {5, 1, "o"}};
  for (const Case& c : cases)
    EXPECT_EQ(Copy(s, static_cast<Integer>(c.index), static_cast<Integer>(c.count)).str(), c.expected)
        << c.index << "," << c.count;
}

// Each character becomes one byte of the named code page, whatever its length in the source
// encoding, so the first literal has seven bytes and the second four.
TEST(Texts, code_page_literals_hold_the_exact_bytes) {
  auto lit = "Яя Ёё №"_cp866;
  EXPECT_EQ(std::string(lit.view()), "\x9F\xEF\x20\xF0\xF1\x20\xFC");
  auto win = "П Р!"_cp1251;
  EXPECT_EQ(std::string(win.view()), "\xCF\x20\xD0\x21");
}

// A Byte prints as a number, not as a character, and a non-negative Real keeps a blank where the
// minus would go. Given only a width, a Real drops digits to fit: 2.0 in 10 columns is "
// 2.000E+00".
TEST(Output, writes_values_as_the_run_time_formats_them) {
  TestPc pc = with_stdout();
  Integer i = -12;
  Word w = 65535;
  Byte b = 200;
  Write(i, ' ', w, ' ', b, ' ', Char('c'), ' ', true, "|");
  Write(Real(1.0), "|", Real(-123.456), "|", Real(0), "|");
  Write(Fmt(Real(3.14159), 8, 2), "|", Fmt(Integer(42), 5), "|", Fmt(Real(2.0), 10), "|");
  WriteLn("end");
  EXPECT_EQ(pc.host().out,
            "-12 65535 200 c TRUE|"
            " 1.0000000000E+00|-1.2345600000E+02| 0.0000000000E+00|"
            "    3.14|   42| 2.000E+00|end\r\n");
}

TEST(Output, str_gives_the_decimal_text) {
  TestPc pc;
  String s;
  Str(1250, s);
  EXPECT_EQ(s.str(), "1250");
  // Str replaces what the text held; appending would give "1250-7".
  Str(Integer(-7), s);
  EXPECT_EQ(s.str(), "-7");
}

TEST(Heap, blocks_until_the_heap_is_full_then_error_203) {
  TestPc pc = with_stdout();
  Pointer a = nullptr, b = nullptr;
  GetMem(a, 65535);
  GetMem(b, 100);
  EXPECT_NE(a, nullptr);
  // room_at counts the bytes from an address to the end of its block: 65535 - 65530 = 5. An
  // address outside the heap, such as that of the local pc below, has none.
  EXPECT_EQ(the_pc().rtl.heap.room_at(static_cast<std::uint8_t*>(a) + 65530), 5u);
  EXPECT_EQ(the_pc().rtl.heap.room_at(&pc), 0u);
  // FreeMem also sets the caller's pointer to nil, which the next check relies on.
  FreeMem(b, 100);
  EXPECT_EQ(b, nullptr);
  // The blocks are never freed and the 65,535 bytes of a are still held, so the ten requests,
  // 600,000 bytes in all, must run out before the loop ends.
  EXPECT_EQ(exit_code_of([] {
              for (int i = 0; i < 10; ++i) {
                Pointer p;
                GetMem(p, 60000);
              }
            }),
            203);
}

// The report goes to both streams, ending in CR LF on the program's output and in a bare LF on the
// host's error stream.
TEST(RunTimeError, the_report_names_the_error_and_becomes_the_exit_code) {
  TestPc pc = with_stdout();
  EXPECT_EQ(exit_code_of([] { RunError(106); }), 106);
  EXPECT_EQ(pc.host().out, "Runtime error 106 at 0000:0000.\r\n");
  EXPECT_EQ(pc.host().err, "Runtime error 106 at 0000:0000.\n");
}

TEST(RunTimeError, some_programs_end_the_report_with_an_exclamation_mark) {
  TestPc pc = with_stdout();
  the_pc().rtl.error_mark = '!';
  EXPECT_EQ(exit_code_of([] { RunError(5); }), 5);
  // The code is padded to three digits, and the mark takes the place of the final full stop.
  EXPECT_EQ(pc.host().out, "Runtime error 005 at 0000:0000!\r\n");
}

TEST(RunTimeError, without_redirection_the_report_is_written_on_the_screen) {
  TestPc pc;
  EXPECT_EQ(exit_code_of([] { RunError(200); }), 200);
  // The report is 31 characters long; the rest of the row is left out of the comparison.
  EXPECT_EQ(pc.row_text(1).substr(0, 31), "Runtime error 200 at 0000:0000.");
}

TEST(Halt, ends_with_the_given_code) {
  TestPc pc;
  EXPECT_EQ(exit_code_of([] { Halt(); }), 0);
  EXPECT_EQ(exit_code_of([] { Halt(3); }), 3);
}
