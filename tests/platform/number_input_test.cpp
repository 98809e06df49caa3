// Reading numbers from typed or redirected lines.
#include <gtest/gtest.h>

#include "machine/dos.h"
#include "pc/system.h"
#include "support/test_pc.h"

using namespace pc;
using namespace pc::system;
using pc::testing::exit_code_of;
using pc::testing::Redirect;
using pc::testing::TestPc;
using pc::testing::Units;

namespace {

// Reads numbers through Read and ReadLn and checks the values, the exit code and the messages. The
// helper builds a TestPc whose standard input is the given text, while two tests type at the
// console through a key script instead. exit_code_of runs the reading code and gives -1 if it
// returns without a halt. In these tests a bad number ends the program with 106 and an input that
// runs out or fails with 100.
TestPc redirected(std::string input) {
  return TestPc({.redirect = Redirect::Both, .stdin_text = std::move(input)});
}

}  // namespace

TEST(NumberInput, whole_numbers_from_redirected_lines) {
  struct Case {
    const char* input;
    std::vector<long> expected;  // the values read by ReadLn of two Integers, then ReadLn of one
    int exit_code;               // -1: no halt
  } cases[] = {
      {"12 34\n56\n", {12, 34, 56}, -1},
      {"\n\n12\n\n34 99\n7\n", {12, 34, 7}, -1},  // empty lines skipped, rest of line dropped
      {"-5\t+6\r\n-0\r\n", {-5, 6, 0}, -1},
      {"70000 -70000\n65535\n", {4464, -4464, -1}, -1},  // low 16 bits
      {"$1F $ff\n$7FFF\n", {31, 255, 32767}, -1},
      {"abc\n", {}, 106},
      {"12 3x\n", {}, 106},
      {"12 2147483648\n", {}, 106},  // past 32 bits
      {"12 99999999999999999999999\n", {}, 106},
      {"12 -2147483649\n", {}, 106},
      {"12 -9223372036854775808\n", {}, 106},  // the most negative 64-bit value
      {"-$8000000000000000\n", {}, 106},
      {"12 -$80000001\n", {}, 106},
      {"-18446744073709551616\n", {}, 106},  // 2^64: the magnitude must not wrap to 0
      {"000000000000000000000000000012 -$0001\n3\n", {12, -1, 3}, -1},
      {"", {}, 100},        // end of input while a number is awaited
      {"12\n", {}, 100},
      {"12 \x1a 34\n", {}, 100},  // Ctrl+Z ends the input
  };
  for (const Case& c : cases) {
    TestPc pc = redirected(c.input);
    std::vector<long> got;
    int code = exit_code_of([&] {
      Integer a = 0, b = 0, d = 0;
      // Read stops after the second number, wherever its line ends, and the bare ReadLn drops the
      // rest of that line. For "\n\n12\n\n34 99\n7\n" the two numbers are 12 and 34, the 99 is
      // dropped, and the last ReadLn finds 7.
      Read(a, b);
      got = {a, b};
      ReadLn();
      ReadLn(d);
      got.push_back(d);
    });
    EXPECT_EQ(code, c.exit_code) << c.input;
    // After a halt got may be empty or partly filled, so it is compared only when the run went
    // through.
    if (c.exit_code < 0) {
      EXPECT_EQ(got, c.expected) << c.input;
    }
  }
}

TEST(NumberInput, thirty_two_bits_fit_a_longint) {
  TestPc pc = redirected("-2147483648 2147483647 -$80000000\n");
  LongInt a = 0, b = 0, c = 0;
  ReadLn(a, b, c);
  // 2147483648 does not fit an int, so the lowest value is written as a subtraction.
  EXPECT_EQ(a, -2147483647 - 1);
  EXPECT_EQ(b, 2147483647);
  EXPECT_EQ(c, -2147483647 - 1);
}

TEST(NumberInput, reals_in_their_forms) {
  TestPc pc = redirected("1.5 -2e3\n.5 7 3.\n1E-2\n");
  Real a, b, c, d, e, f;
  Read(a, b, c, d, e);
  ReadLn(f);
  EXPECT_EQ(a.value(), 1.5);
  EXPECT_EQ(b.value(), -2000.0);
  EXPECT_EQ(c.value(), 0.5);
  EXPECT_EQ(d.value(), 7.0);
  EXPECT_EQ(e.value(), 3.0);
  // 0.01 has no exact binary form, so this check allows a few units in the last place. The values
  // above are exact.
  EXPECT_DOUBLE_EQ(f.value(), 0.01);
}

TEST(NumberInput, malformed_reals_are_error_106) {
  // The last text is well formed but too large for a Real, and it gives the same error as bad
  // syntax.
  for (const char* input : {"1.2.3\n", "e5\n", "1e\n", "--1\n", ".\n", "1e99\n"}) {
    TestPc pc = redirected(input);
    EXPECT_EQ(exit_code_of([] {
                Real r;
                ReadLn(r);
              }),
              106)
        << input;
  }
}

TEST(NumberInput, the_end_of_input_says_so_and_ends_the_program) {
  TestPc pc = redirected("");
  EXPECT_EQ(exit_code_of([] {
              Integer n;
              ReadLn(n);
            }),
            100);
  // The reason goes to the program's screen and to the error stream, the runtime error line to the
  // screen.
  EXPECT_NE(pc.host().out.find("Input ended while a number was expected.\r\n"), std::string::npos);
  EXPECT_NE(pc.host().err.find("Input ended while a number was expected."), std::string::npos);
  EXPECT_NE(pc.host().out.find("Runtime error 100 at 0000:0000.\r\n"), std::string::npos);
}

TEST(NumberInput, typed_at_the_console_with_ctrl_z_ending_the_input) {
  // The first Enter gives an empty line, which is skipped. The 7 is dropped with its line; if it
  // stayed, the second read would return it instead of meeting Ctrl+Z.
  TestPc pc({.script = "\"\\r 42 7\\r\" \"\\x1a\"", .units = Units::Crt});
  Integer n = 0;
  ReadLn(n);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(exit_code_of([&] { ReadLn(n); }), 100);
}

TEST(NumberInput, a_bad_number_is_reported_once_its_line_is_entered) {
  TestPc pc({.script = "\"ab\" wait 500 \"c\\r\"", .units = Units::Crt});
  Integer n = 0;
  EXPECT_EQ(exit_code_of([&] { ReadLn(n); }), 106);
  // The fault is already there at time 0, but the Enter comes at 500, and only then is the line
  // examined.
  EXPECT_EQ(pc.machine().now_ms(), 500u);
}

TEST(NumberInput, waiting_for_enter_takes_one_line) {
  TestPc pc = redirected("first\nsecond\n");
  ReadLn();
  Integer n = 0;
  // Error 106 shows that "second" was met. Had the first call taken both lines, this would be 100.
  EXPECT_EQ(exit_code_of([&] { ReadLn(n); }), 106);  // "second" is the next line
}

TEST(NumberInput, waiting_for_enter_at_the_end_of_input_returns) {
  TestPc pc = redirected("");
  // With no number awaited, the end of input is no error, however often it is met.
  ReadLn();
  ReadLn();
  SUCCEED();
}

TEST(NumberInput, a_failed_read_of_standard_input_ends_with_error_100) {
  // The first line reads; the read after it fails, in a wait for Enter and in a number read alike.
  for (bool number : {false, true}) {
    TestPc pc = redirected("first\n");
    // Set before the first read, yet the text already supplied is still delivered first.
    pc.host().read_error = "Input/output error";
    ReadLn();
    EXPECT_EQ(exit_code_of([&] {
                Integer n;
                if (number) ReadLn(n);
                else ReadLn();
              }),
              100);
    // The output is compared whole: the cause appears on the error stream only.
    EXPECT_EQ(pc.host().out, "Runtime error 100 at 0000:0000.\r\n");
    EXPECT_NE(pc.host().err.find("Standard input could not be read: Input/output error."), std::string::npos);
  }
}

TEST(NumberInput, an_endless_line_on_stdin_is_kept_to_its_first_mebibyte) {
  TestPc pc = redirected(std::string(3 << 20, '7') + " 5\n6\n");
  // Of 3,145,728 sevens the first 1,048,576 are kept. The rest of the line, the 5 included, is
  // dropped, so the next read starts at 6.
  EXPECT_EQ(pc::machine::dos::read_stdin_line(pc.machine()).text, std::string(1 << 20, '7'));
  Integer n = 0;
  ReadLn(n);
  EXPECT_EQ(n, 6);
}
