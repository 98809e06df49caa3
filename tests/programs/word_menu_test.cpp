// The menu program's text screens: the menu in both languages with its
// clock, the sound switch, the dispatch, word entry and font choice, the
// help page, the input-error notice and the exit confirmation.
#include <gtest/gtest.h>

#include "support/run_program.h"

using pc::testing::ProgramRun;
using pc::testing::run_program;
using pc::testing::RunOptions;

namespace {

// Keys typed at time T reach the menu once the running second of its clock is
// over; the scripts type at 1500 ms and look at 2500 ms.
ProgramRun menu(const std::string& script, std::map<std::string, std::string> env = {}) {
  // An entry already in env wins, because emplace adds nothing under an existing key. A test that
  // passes only PC_CLOCK therefore runs with both PC_CLOCK and a PC_LIMIT_MS of 8000.
  env.emplace("PC_LIMIT_MS", "8000");
  return run_program("word_menu/word_menu", {.script = script, .env = env});
}

// One line of the menu in both languages. The text is compared from column 19 on, and row counts
// from 1 like the rows of a snapshot.
struct Row {
  int row;
  const char* russian;
  const char* english;
};

// Leading and trailing blanks count, since each text is compared over its own length. Row 7 starts
// with 16 blanks, so its first word stands at column 19 + 16 = 35, where later tests look for it.
// Row 9 is 33 characters long in both languages, which puts the sound state at column 19 + 33 =
// 52.
const Row menu_rows[] = {
    {7, "                Сделайте выбор: ", "                   Choose next: "},
    {9, "(0)             Вывод со звуком: ", "(0)           Output with sound: "},
    {10, "(1)      Ввод слова на русском(вывод:big)", "(1)          Input word on russian:big"},
    {11, "(2)     Ввод слова на русском(вывод:small)", "(2)         Input word on russian:small"},
    {12, "(3)   Ввод слова на английском(вывод:пропись)", "(3)      Input word on english(out:in words)"},
    {13, "(4)  Ввод слова на английском(готический стиль)", "(4)       Input word on english(gotic style"},
    {14, "(5)             Шрифт выбирается ", "(5)                Font choose"},
    {15, "(6)              Готовый пример ", "(6)               Ready example"},
    {16, "(7)              Ещё один пример ", "(7)              Else one example"},
    {17, "(8)                   U F O", "(8)                   U F O"},
    {18, "(9)                 B O N U S", "(9)                 B O N U S"},
    {19, "(Q)                   Выход", "(Q)                    Exit"},
    {20, "(H)                  Справка", "(H)                 Help (rus)"},
    {21, "                Language(Engl/Rus)", "                Language(Engl/Rus)"},
};

// Length in screen columns rather than bytes: "Выкл" is 4 characters but 8 bytes in UTF-8, and
// text_at counts characters.
int chars(const std::string& utf8) { return static_cast<int>(pc::testing::utf8_chars(utf8).size()); }

// Checks a whole menu screen: texts, colours and the places that must stay blank. It fits only a
// menu whose sound is off, as the last check asks for that state.
void expect_menu(const ProgramRun& r, const std::string& snap, bool english) {
  const std::string title = english ? " Education program v2001.10" : " Учебная программа v2001.10";
  EXPECT_EQ(r.text_at(snap, 31, 1, chars(title)), title);
  EXPECT_EQ(r.attr(snap, 31, 1), 0x0A);
  for (const Row& row : menu_rows) {
    std::string text = english ? row.english : row.russian;
    EXPECT_EQ(r.text_at(snap, 19, row.row, chars(text)), text) << "row " << row.row;
    EXPECT_EQ(r.attr(snap, 19, row.row), 0x0D) << "row " << row.row;
    // Columns 1 to 18, left of the menu text, must be blank, so remains of a previous screen make
    // the test fail.
    EXPECT_EQ(r.text_at(snap, 1, row.row, 18), std::string(18, ' ')) << "row " << row.row;
  }
  // Row 24 is left out because the clock writes there and its text depends on the moment of the
  // snapshot.
  for (int empty : {2, 3, 4, 5, 6, 8, 22, 23, 25})
    EXPECT_EQ(r.row(snap, empty), std::string(80, ' ')) << "row " << empty;
  // The state field is four columns wide in both languages, hence the blank before "Off".
  EXPECT_EQ(r.text_at(snap, 52, 9, 4), english ? " Off" : "Выкл");
}

}  // namespace

TEST(WordMenu, shows_the_russian_menu_and_switches_to_english_and_back) {
  // The upper-case E and the lower-case r cover both cases of the language keys. The third
  // snapshot goes through the same checks as the first, so nothing English may remain after
  // switching back.
  ProgramRun r = menu("wait 1500 snap ru \"E\" wait 1000 snap en \"r\" wait 1000 snap ru2");
  expect_menu(r, "ru", false);
  expect_menu(r, "en", true);
  expect_menu(r, "ru2", false);
}

TEST(WordMenu, the_clock_shows_hours_and_hundredths_without_leading_zeros) {
  struct Case {
    const char* start;  // one second before the first clock text
    // Only the hours and the hundredths lose their zero: 09:05:06.03 becomes 9:05:07:3, while
    // minutes and seconds keep two digits. The last case also carries a full minute over, from
    // 0:00:59 to 0:01:00.
    const char* text;
  } cases[] = {{"09:05:06.03", "9:05:07:3"}, {"14:30:44.67", "14:30:45:67"}, {"00:00:59.00", "0:01:00:0"}};
  for (const Case& c : cases) {
    ProgramRun r = menu("wait 1500 snap clock", {{"PC_CLOCK", c.start}});
    std::string text = c.text;
    // One column more than the text is read and must be blank. Without it a clock showing
    // 9:05:07:30 would pass for 9:05:07:3.
    EXPECT_EQ(r.text_at("clock", 67, 24, static_cast<int>(text.size()) + 1), text + " ") << c.start;
    EXPECT_EQ(r.attr("clock", 67, 24), 0x0A);
  }
}

TEST(WordMenu, no_clock_before_the_first_second_and_a_new_text_every_second) {
  // The snapshots fall at 500 ms and 2500 ms, so the first comes before any clock text and the
  // second while the text of the second full second is on the screen.
  ProgramRun r = menu("wait 500 snap before wait 2000 snap later");
  EXPECT_EQ(r.text_at("before", 67, 24, 10), std::string(10, ' '));
  EXPECT_EQ(r.text_at("later", 67, 24, 10), "12:00:02:0");
}

TEST(WordMenu, zero_switches_the_sound_at_once_without_moving_the_clock) {
  struct Case {
    const char* lead;  // keys before the switch
    const char* on;
    const char* off;
  } cases[] = {{"", "Вкл ", "Выкл"}, {"\"E\" wait 1000", " O n", " Off"}};
  // Without a lead the "on" snapshot falls at 2500 ms and the "off" one at 2600 ms, inside the
  // same clock second. Equal clock rows then show that the second switch was drawn without waiting
  // for the next second.
  for (const Case& c : cases) {
    ProgramRun r = menu(std::string("wait 500 ") + c.lead + " wait 1000 \"0\" wait 1000 snap on \"0\" wait 100 snap off");
    EXPECT_EQ(r.text_at("on", 52, 9, 4), c.on);
    EXPECT_EQ(r.text_at("off", 52, 9, 4), c.off);
    EXPECT_EQ(r.row("on", 24), r.row("off", 24));
  }
}

TEST(WordMenu, keys_it_does_not_know_show_the_blinking_error_notice) {
  for (const char* key : {"\"x\"", "<Space>", "<Enter>", "<Tab>", "<Backspace>", "\"ж\"", "\"p\""}) {
    // The key typed at 1500 ms is taken when the clock second ends at 2000 ms, so the notice is up
    // at 2500 ms. Esc then only ends the notice.
    ProgramRun r = menu(std::string("wait 1500 ") + key + " wait 1000 snap err <Esc> wait 100 snap after");
    EXPECT_EQ(r.text_at("err", 33, 12, 12), "Ошибка ввода") << key;
    std::uint8_t a = r.attr("err", 33, 12);
    // In a text attribute bit 7 is blinking, bits 4 to 6 are the background and bits 0 to 3 the
    // foreground. The three checks ask for a blinking, non-black text on black and leave the
    // colour open: 0x8C passes, 0x0C does not.
    EXPECT_TRUE(a & 0x80) << key;
    EXPECT_NE(a & 0x0F, 0) << key;
    EXPECT_EQ(a & 0x70, 0) << key;
    EXPECT_EQ(r.text_at("after", 19, 7, 10), "          ") << key;  // any key ends the notice
    EXPECT_EQ(r.text_at("after", 35, 7, 7), "Сделайт") << key;
  }
}

TEST(WordMenu, an_extended_key_passes_the_notice_at_once_and_keeps_the_sound_state) {
  // The arrow key arrives as two codes, 0 and then 72. The 0 brings up the notice and the 72 ends
  // it, so the menu is back without another key. Had the 72 reached the menu, it would have
  // counted as H and opened the help page.
  ProgramRun r = menu("wait 1500 \"0\" <Up> wait 1000 snap menu");
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
  EXPECT_EQ(r.text_at("menu", 52, 9, 4), "Вкл ");
}

TEST(WordMenu, the_english_error_notice) {
  ProgramRun r = menu("wait 500 \"e\" wait 1000 \"!\" wait 1000 snap err");
  // The blank at the end fills the twelve columns that the Russian notice takes.
  EXPECT_EQ(r.text_at("err", 33, 12, 12), "Error input ");
}

TEST(WordMenu, the_word_editor_appends_every_key_and_backspace_shows_as_a_step_back) {
  ProgramRun r = menu("wait 1500 \"1\" wait 1000 \"ab\" <Backspace> \"c\" wait 100 snap word <Esc> wait 1000 snap menu");
  EXPECT_EQ(r.text_at("word", 25, 12, 26), "Введите слово для вывода: ");
  // The b is overwritten by the c after the step back, and the column behind it stays blank. This
  // looks at the screen only, not at the word the editor holds. The prompt is 26 characters from
  // column 25, so the word starts at column 51.
  EXPECT_EQ(r.text_at("word", 51, 12, 3), "ac ");
  EXPECT_EQ(r.attr("word", 51, 12), 0x0D);
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
}

TEST(WordMenu, the_english_word_prompt_puts_the_word_at_column_48) {
  ProgramRun r = menu("wait 500 \"E\" wait 1000 \"4\" wait 1000 \"Hello\" wait 100 snap word");
  // The prompt has 23 characters, and 25 + 23 = 48 is the column of the H.
  EXPECT_EQ(r.text_at("word", 25, 12, 28), "Input word for output: Hello");
}

TEST(WordMenu, a_long_word_runs_on_to_the_next_row) {
  ProgramRun r = menu("wait 1500 \"2\" wait 1000 \"" + std::string(35, 'w') + "\" wait 100 snap word");
  // From column 51 to 80 there is room for 30 of the 35 letters; the other five start the next row
  // at column 1.
  EXPECT_EQ(r.text_at("word", 51, 12, 30), std::string(30, 'w'));
  EXPECT_EQ(r.text_at("word", 1, 13, 6), "wwwww ");
}

TEST(WordMenu, font_number_entry) {
  struct Case {
    const char* keys;
    const char* snap_text;  // row 12 from column 23 when the editor has read one more key
  } cases[] = {
      // A cursor key: its 0 is the font number's key, its scan code (72, "H") the word's first letter.
      {"<Up>", "  Введите слово для вывода: H"},
      // Esc gives a font number and opens the editor; only a second Esc leaves.
      {"<Esc>", "  Введите слово для вывода:  "},
      {"\"9\"", "  Введите слово для вывода:  "},
  };
  for (const Case& c : cases) {
    ProgramRun r = menu(std::string("wait 1500 \"5\" wait 1000 snap prompt ") + c.keys + " wait 100 snap editor <Esc> wait 100 snap menu");
    EXPECT_EQ(r.text_at("prompt", 23, 12, 34), "Введите номер шрифта от 0 до 10:  ") << c.keys;
    // The font prompt began at column 23 and the word prompt begins at column 25. The two leading
    // blanks show that the old prompt was cleared away.
    EXPECT_EQ(r.text_at("editor", 23, 12, 29), c.snap_text) << c.keys;
    EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт") << c.keys;
  }
}

TEST(WordMenu, font_number_one_is_echoed_and_waits_for_a_second_key) {
  // A 1 may be the start of 10, so the editor must not open yet; the 0 completes the number and
  // opens it.
  ProgramRun r = menu("wait 500 \"E\" wait 1000 \"5\" wait 1000 \"1\" wait 100 snap one \"0\" wait 100 snap editor");
  EXPECT_EQ(r.text_at("one", 23, 12, 31), "Input number font`s (0..10) : 1");
  EXPECT_EQ(r.text_at("editor", 25, 12, 23), "Input word for output: ");
}

TEST(WordMenu, the_help_page_is_russian_in_both_languages) {
  const char* lines[] = {
      "Некоторые особенности программы: ",
      "0 - Здесь можно включать и выключать пищалку.",
      "1 - Возможность вывода на экран большими русскими буквами(при этом не забудьте",
      "    переключиться на русский язык).",
      "2 - Тоже самое , выводиться мелким шрифтом.",
      "3 - Только английская, прописью.",
      "4 - Тоже самое, шрифт - готический.",
      "5 - Здесь можно задать номер шрифта от 0 до 10(любой другой номер или",
      "    клавиша = 10).",
      "6 - Пример программы.",
      "7 - Другой пример.",
      "8 - Заставка летающей тарелки.",
      "9 - Пример с приближеним и удалением.",
      "Q - Выход(работает клавиша Esc).",
      "Примечание:Во время ввода слова для вывода на экран, можно выйти,используя Esc.",
      "Переключение между языками: R-русский,E-английский.",
      "Скрытая опция в Help`e нажатие `Space`.",
  };
  for (const char* lead : {"", "\"E\" wait 1000"}) {
    ProgramRun r = menu(std::string("wait 500 ") + lead + " wait 1000 \"h\" wait 1000 snap help \"x\" wait 100 snap menu");
    // The bound is the number of entries in lines, and the check of row 18 below relies on it too.
    // Change both when the page gains or loses a line.
    for (int i = 0; i < 17; ++i) {
      std::string line = lines[i];
      // No line may be longer than 80 characters: a negative count would turn into a huge size and
      // make std::string throw.
      std::string padded = line + std::string(80 - chars(line), ' ');
      EXPECT_EQ(r.row("help", i + 1), padded) << "line " << i + 1;
      EXPECT_EQ(r.attr("help", 1, i + 1), 0x0D);
    }
    EXPECT_EQ(r.row("help", 18), std::string(80, ' '));
    // The first character of an empty lead is the terminating zero, which selects the Russian
    // title. The menu must return in the language it was left in, although the page itself is
    // Russian.
    EXPECT_EQ(r.text_at("menu", 31, 1, 5), *lead ? " Educ" : " Учеб");
  }
}

TEST(WordMenu, an_extended_key_at_the_help_page_leaves_its_scan_code_to_the_menu) {
  // The up arrow's scan code is the letter H: after the first clock second the help page is back.
  ProgramRun r = menu("wait 1500 \"h\" wait 1000 <Up> wait 500 snap menu wait 1500 snap help");
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
  EXPECT_EQ(r.text_at("help", 1, 1, 9), "Некоторые");
}

TEST(WordMenu, exit_asks_until_it_gets_an_answer) {
  // Enter is no answer, so the question stays; n returns to the menu. The 2000 ms after q let the
  // redrawn menu finish its first clock second and take the key before Esc confirms.
  ProgramRun r = menu("wait 1500 <Esc> wait 1000 snap q <Enter> wait 100 snap again \"n\" wait 100 snap menu \"q\" wait 2000 <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.text_at("q", 30, 13, 19), "Выходите (Yes/No) ?");
  EXPECT_EQ(r.attr("q", 30, 13), 0x0A);
  EXPECT_EQ(r.row("q", 1), std::string(80, ' '));
  EXPECT_EQ(r.text_at("again", 30, 13, 19), "Выходите (Yes/No) ?");
  EXPECT_EQ(r.text_at("menu", 35, 7, 7), "Сделайт");
  // The script takes no snapshot of this name; it is the one the run leaves at its end.
  EXPECT_EQ(r.text_at("final", 30, 13, 19), "Выходите (Yes/No) ?");  // the screen keeps the question
}

TEST(WordMenu, exit_is_confirmed_by_y_Y_or_esc_and_refused_by_n_N) {
  struct Case {
    const char* answer;
    // A refusal and a key that is no answer both end in 124, so the exit code alone does not tell
    // a return to the menu from a repeated question.
    int exit_code;  // 124: the run went on until the script was used up
  } cases[] = {{"\"y\"", 0}, {"\"Y\"", 0}, {"<Esc>", 0}, {"\"n\"", 124}, {"\"N\"", 124}, {"<Space>", 124}};
  for (const Case& c : cases) {
    ProgramRun r = menu(std::string("wait 500 \"E\" wait 1000 \"Q\" wait 1000 snap q ") + c.answer);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.answer;
    EXPECT_EQ(r.text_at("q", 30, 13, 17), "  Exit (Yes/No) ?") << c.answer;
  }
}
