// Word menu: an education program with a bilingual menu and a live clock. It
// switches sound and language, takes a word and shows it blinking on the
// graphics screen in a chosen font, and offers example screens, a flying
// saucer, a zoom example, a help page and a confirmed exit.
//
// Keys at the menu: 0 sound on/off, 1..4 word entry with a fixed font, 5 font
// number then word entry, 6 ready example, 7 another example, 8 flying
// saucer, 9 zoom bonus, H help (Space there: the hidden zoom), E/R English or
// Russian, Q or Esc exit (Y/Esc confirms, N returns).
#include <pc/crt.h>
#include <pc/dos.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::dos;
using namespace pc::graph;
using namespace pc::system;

// The program's state.
Integer Lang;
// Holds 0 or 1 and starts at 0; the menu flips it with 1 - SoundOn, so another value would break
// the toggle.
Integer SoundOn;
Integer FontNo;
String BannerText;
// Kept from frame to frame, so a zoom screen that picks no new color goes on with the last one.
Integer WordColor;
Integer ErrColor;
Char MenuKey;
Char EditCh;
// Set to 0 (detect) before each InitGraph, because InitGraph replaces it with the driver it found.
// Elsewhere it merely takes the second code of a special key, which is not used.
Integer GraphDriver;
Integer GraphMode;
Integer ErrorCode;
// Shared by several screens with two meanings: the word's position in the banner and the example
// screens, but the saucer's step per move in ShowFlyingSaucer. Each screen sets both before using
// them.
Integer X, Y;
Integer BannerFrame;
Integer BannerDone;
Integer ThirdX, ThirdY;
Integer FourThirdX, FourThirdY;
Word Hour, Minute, Second, Sec100;
String MinPad, SecPad;

void ShowWordBanner();
void ShowHiddenZoom();

// ---------------------------------------------------------------------------
// Menu loop

struct MenuRow {
  // Screen row of the text; DrawMenu starts every row at column 19.
  Byte row;
  String russian, english;
};

// The sound entry must stay on row 9 with its label ending before column 52, because
// ShowSoundState writes the state there.
const MenuRow MenuRows[] = {
    {7, "                Сделайте выбор: "_cp866,
        "                   Choose next: "_cp866},
    {9, "(0)             Вывод со звуком: "_cp866,
        "(0)           Output with sound:  Off"_cp866},
    {10, "(1)      Ввод слова на русском(вывод:big)"_cp866,
        "(1)          Input word on russian:big"_cp866},
    {11, "(2)     Ввод слова на русском(вывод:small)"_cp866,
        "(2)         Input word on russian:small"_cp866},
    {12, "(3)   Ввод слова на английском(вывод:пропись)"_cp866,
        "(3)      Input word on english(out:in words)"_cp866},
    {13, "(4)  Ввод слова на английском(готический стиль)"_cp866,
        "(4)       Input word on english(gotic style"_cp866},
    {14, "(5)             Шрифт выбирается "_cp866,
        "(5)                Font choose"_cp866},
    {15, "(6)              Готовый пример "_cp866,
        "(6)               Ready example"_cp866},
    {16, "(7)              Ещё один пример "_cp866,
        "(7)              Else one example"_cp866},
    {17, "(8)                   U F O"_cp866,
        "(8)                   U F O"_cp866},
    {18, "(9)                 B O N U S"_cp866,
        "(9)                 B O N U S"_cp866},
    {19, "(Q)                   Выход"_cp866,
        "(Q)                    Exit"_cp866},
    {20, "(H)                  Справка"_cp866,
        "(H)                 Help (rus)"_cp866},
    {21, "                Language(Engl/Rus)"_cp866,
        "                Language(Engl/Rus)"_cp866},
};

// Rewrites just the four cells after the sound label, so the menu loop can show a toggle without
// redrawing the menu. The blanks come first because the Russian "on" has three letters and "off"
// has four; otherwise the last letter of "off" would remain.
void ShowSoundState() {
  GotoXY(52, 9);
  Write("    ");
  GotoXY(52, 9);
  if (SoundOn == 1) Write(Lang == 0 ? String("Вкл"_cp866) : String(" O n"));
  else Write(Lang == 0 ? String("Выкл"_cp866) : String(" Off"));
}

void DrawMenu() {
  ClrScr();
  TextColor(10);
  GotoXY(31, 1);
  if (Lang == 0) WriteLn(" Учебная программа v2001.10"_cp866);
  else WriteLn(" Education program v2001.10");
  TextColor(13);
  for (const MenuRow& r : MenuRows) {
    GotoXY(19, r.row);
    WriteLn(Lang == 0 ? r.russian : r.english);
  }
  ShowSoundState();
}

// The clock text is 9 to 11 characters long; blanks after a shorter one clear
// what a longer one left, up to column 77.
void WaitWithClock() {
  // The loop leaves the key unread for MainMenu. The wait comes before the test, so a key is
  // noticed only after the current one-second delay and one more clock update.
  do {
    Delay(1000);
    GetTime(Hour, Minute, Second, Sec100);
    GotoXY(67, 24);
    TextColor(10);
    // Only minutes and seconds are padded: five past nine and seven seconds shows as 9:05:07,
    // followed by the hundredths.
    MinPad = Minute < 10 ? "0" : "";
    SecPad = Second < 10 ? "0" : "";
    Write(Hour, ":", MinPad, Minute, ":", SecPad, Second, ":", Sec100);
    while (WhereX() < 78) Write(' ');
    WriteLn();
  } while (!KeyPressed());
}

// ---------------------------------------------------------------------------
// Word entry and font choice

void EditWord() {
  const String prompt = Lang == 0 ? String("Введите слово для вывода: "_cp866) : String("Input word for output: ");
  ClrScr();
  GotoXY(25, 12);
  Write(prompt);
  BannerText = "";
  // EditCh is global and must not be 13 on entry, or the loop is skipped and an empty word is
  // shown. Esc leaves it at 27, which still lets the next call start.
  while (EditCh != 13) {
    EditCh = ReadKey();
    if (EditCh == 27) return;
    if (EditCh != 13) BannerText = BannerText + EditCh;
    // The whole screen is redrawn after each key, with the prompt and the word so far.
    ClrScr();
    GotoXY(25, 12);
    Write(prompt, BannerText);
  }
  // Clears the 13 left by Enter, so that the next call enters the loop again.
  EditCh = ' ';
  ShowWordBanner();
}

// A "1" is echoed and waits for a second key: "0" makes it 10, any other key
// is taken as the end of the number 1.
void ChooseFontNumber() {
  ClrScr();
  GotoXY(23, 12);
  if (Lang == 0) Write("Введите номер шрифта от 0 до 10: "_cp866);
  else Write("Input number font`s (0..10) : ");
  MenuKey = ReadKey();
  if (MenuKey == '1') {
    Write('1');
    MenuKey = ReadKey();
    FontNo = MenuKey == '0' ? 10 : 1;
  } else {
    // Turns a digit key into its value: "7" has code 55, and 55 - 48 gives 7.
    FontNo = static_cast<Integer>(Ord(MenuKey) - 48);
  }
  EditWord();
}

// ---------------------------------------------------------------------------
// Help page, input-error notice and exit confirmation

const String HelpLines[] = {
    "Некоторые особенности программы: "_cp866,
    "0 - Здесь можно включать и выключать пищалку."_cp866,
    "1 - Возможность вывода на экран большими русскими буквами(при этом не забудьте"_cp866,
    "    переключиться на русский язык)."_cp866,
    "2 - Тоже самое , выводиться мелким шрифтом."_cp866,
    "3 - Только английская, прописью."_cp866,
    "4 - Тоже самое, шрифт - готический."_cp866,
    "5 - Здесь можно задать номер шрифта от 0 до 10(любой другой номер или"_cp866,
    "    клавиша = 10)."_cp866,
    "6 - Пример программы."_cp866,
    "7 - Другой пример."_cp866,
    "8 - Заставка летающей тарелки."_cp866,
    "9 - Пример с приближеним и удалением."_cp866,
    "Q - Выход(работает клавиша Esc)."_cp866,
    "Примечание:Во время ввода слова для вывода на экран, можно выйти,используя Esc."_cp866,
    "Переключение между языками: R-русский,E-английский."_cp866,
    "Скрытая опция в Help`e нажатие `Space`."_cp866,
};

void ShowHelp() {
  ClrScr();
  for (const String& line : HelpLines) WriteLn(line);
  MenuKey = ReadKey();
  // Any key but Space goes straight back to the menu, which redraws itself.
  if (MenuKey == ' ') ShowHiddenZoom();
}

void ShowInputError() {
  ClrScr();
  GotoXY(33, 12);
  // Draws again while the color is 0, as black text would not show on the black screen. Adding 128
  // makes the text blink: color 4 becomes 132.
  do {
    ErrColor = static_cast<Integer>(Random(16));
    TextColor(static_cast<Byte>(ErrColor + 128));
  } while (ErrColor == 0);
  if (Lang == 0) Write("Ошибка ввода"_cp866);
  else Write("Error input");
  ReadKey();
  TextColor(13);
}

void ConfirmExit() {
  // Any key other than yes, no or Esc asks again. Halt ends the program from here, while N goes
  // back to the menu loop.
  while (true) {
    TextColor(10);
    ClrScr();
    GotoXY(30, 13);
    if (Lang == 0) WriteLn("Выходите (Yes/No) ?"_cp866);
    else WriteLn("  Exit (Yes/No) ?");
    TextColor(13);
    MenuKey = ReadKey();
    if (MenuKey == 'y' || MenuKey == 'Y' || MenuKey == 27) Halt(0);
    if (MenuKey == 'n' || MenuKey == 'N') return;
  }
}

// ---------------------------------------------------------------------------
// Word banner

// One step of the word along its two diagonals.
void BannerStep() {
  // Integer division splits the frames: 1 to 179 give 0, 180 to 359 give 1, and 360 and 361 give
  // 2, where the word rests. The first part ends at (358, 358).
  switch (BannerFrame / 180) {
    case 0:
      X = X + 2;
      Y = Y + 2;
      break;
    case 1:
      // Y goes on to 360 at frame 180 and 362 at frame 181, so frame 182 jumps to (400, 0). From
      // there the word runs down to the left and reaches (46, 354) at frame 359.
      if (Y > 360) {
        X = 400;
        Y = 0;
      } else {
        X = X - 2;
        Y = Y + 2;
      }
      break;
    default: break;
  }
}

void ShowWordBanner() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "");
  ErrorCode = GraphResult();
  // A failed start ends the whole program here, whereas the saucer and example screens return to
  // the menu.
  if (ErrorCode != 0) {
    WriteLn(GraphErrorMsg(ErrorCode));
    Halt(0);
  }
  // Each pass plays frames 1 to 361 and then starts over from (0, 0). Only a key leaves the loop,
  // and it is tested once per frame.
  while (true) {
    BannerFrame = 0;
    BannerDone = 0;
    ThirdX = GetMaxX() / 3;
    ThirdY = GetMaxY() / 3;
    FourThirdX = 4 * ThirdX;
    FourThirdY = 4 * ThirdY;
    X = 0;
    Y = 0;
    SetViewPort(ThirdX + 1, ThirdY + 1, FourThirdX - 1, FourThirdY - 1, ClipOn);
    while (BannerDone != 1) {
      BannerFrame = BannerFrame + 1;
      BannerStep();
      SetColor(Random(16));
      if (SoundOn == 1) Sound(1000);
      Delay(700);
      if (SoundOn == 1) NoSound();
      MoveTo(X, Y);
      SetTextStyle(FontNo, 0, 8);
      OutTextXY(X, Y, BannerText);
      Delay(700);
      ClearDevice();
      if (KeyPressed()) {
        // A special key arrives as 0 followed by a second code. Both are read, or the second would
        // reach the menu as a choice of its own.
        if (ReadKey() == 0) GraphDriver = ReadKey();
        CloseGraph();
        return;
      }
      if (BannerFrame == 361) BannerDone = 1;
    }
  }
}

// ---------------------------------------------------------------------------
// Flying-saucer screen

void ShowFlyingSaucer() {
  Integer saucer_mode = 0;
  GraphDriver = 0;
  InitGraph(GraphDriver, saucer_mode, "");
  ErrorCode = GraphResult();
  if (ErrorCode != 0) {
    WriteLn(GraphErrorMsg(ErrorCode));
    return;
  }
  Integer W = GetMaxX() / 2;
  Integer H = GetMaxY() / 2;
  const Integer saucer_width = 43, saucer_height = 24;

  // The saucer is drawn once in color 2 and filled. FloodFill stops at color 2, so the outline
  // must be closed and in that color before the fill.
  SetColor(2);
  Ellipse(100, 40, 0, 360, 20, 8);
  Ellipse(100, 36, 190, 357, 20, 6);
  Line(107, 34, 110, 28);
  Line(93, 34, 90, 28);
  Circle(110, 28, 2);
  Circle(90, 28, 2);
  SetFillStyle(1, 10);
  FloodFill(101, 44, 2);
  // The rectangle is 121 - 79 + 1 = 43 wide and 49 - 26 + 1 = 24 high, which must match
  // saucer_width and saucer_height. ImageSize, GetImage and FreeMem depend on the same rectangle
  // and size.
  const Word image_size = ImageSize(79, 26, 121, 49);
  Pointer SaucerImage = nullptr;
  GetMem(SaucerImage, image_size);
  GetImage(79, 26, 121, 49, SaucerImage);
  // Mode 1 combines by XOR, so putting the image over its own source wipes the drawing off the
  // screen.
  PutImage(79, 26, SaucerImage, 1);

  SetViewPort(W + 1, H + 1, 3 * W - 1, 3 * H - 1, ClipOn);
  // W and H held half the screen and now hold the limits of the flight area: with GetMaxX() at
  // 639, W goes from 319 to 638. The saucer starts at the middle of it.
  W = 2 * W;
  H = 2 * H;
  Integer sx = W / 2;
  Integer sy = H / 2;
  X = 10;
  Y = 10;
  auto add_star = [&] {
    Integer a = static_cast<Integer>(Random(W));
    Integer b = static_cast<Integer>(Random(H));
    PutPixel(a, b, 14);
  };
  for (Integer star = 1; star <= 300; ++star) add_star();

  LongInt step = 0;
  do {
    step = step + 1;
    // A new star comes every eighth step, while the saucer is not drawn. Placed between the two
    // XOR puts, it could change a pixel under the saucer and spoil the erasing.
    if (step % 8 == 0) add_star();
    PutImage(sx, sy, SaucerImage, 1);
    if (SoundOn == 1) Sound(1400);
    Delay(1400);
    if (SoundOn == 1) NoSound();
    // The second XOR put at the same place removes the saucer and brings back the stars beneath
    // it, so sx and sy must not change between the two.
    PutImage(sx, sy, SaucerImage, 1);
    sx = sx + X;
    sy = sy + Y;
    // A step that leaves the area is undone and a random one tried until it fits. On a 640 by 480
    // screen X falls in -63 to 63 and Y in -15 to 15. The position before the step is always
    // inside, so a fitting step exists.
    while (sx < 0 || sx + saucer_width > W || sy < 0 || sy + saucer_height + 1 > H) {
      sx = sx - X;
      sy = sy - Y;
      X = GetMaxX() / 10 - Random(GetMaxX() / 5);
      Y = GetMaxY() / 30 - Random(GetMaxY() / 15);
      sx = sx + X;
      sy = sy + Y;
    }
  } while (!KeyPressed());

  if (ReadKey() == 0) ReadKey();
  CloseGraph();
  FreeMem(SaucerImage, image_size);
}

// ---------------------------------------------------------------------------
// Word example screens

struct PathPoint {
  Integer x, y;
};
// The top left corners of the zooming word, P(1) to P(11).
const PathPoint ZoomPath[12] = {{0, 0},     {275, 215}, {270, 214}, {267, 211}, {252, 203}, {236, 192},
                                {218, 182}, {198, 171}, {171, 155}, {143, 138}, {88, 106},  {88, 106}};

// Starts the graphics screen; on failure shows the message, waits for a key
// and gives false.
bool StartExampleScreen() {
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "");
  ErrorCode = GraphResult();
  if (ErrorCode == 0) return true;
  WriteLn(GraphErrorMsg(ErrorCode));
  if (ReadKey() == 0) GraphDriver = ReadKey();
  CloseGraph();
  return false;
}

void ApplyWordColor() {
  // Color 0 would make the word invisible on the black background, so it becomes 10. The change is
  // stored, and later frames keep it.
  if (WordColor == 0) WordColor = 10;
  SetColor(WordColor);
}

// Ends a frame: the word is drawn after the delay; true when a key ends the screen.
bool EndExampleFrame() {
  // The old word stays visible through the caller's delay and is replaced here. Color, text style,
  // X and Y must therefore be set before this call.
  ClearDevice();
  if (SoundOn == 1) NoSound();
  OutTextXY(X, Y, BannerText);
  return KeyPressed();
}

void CloseExampleScreen() {
  // Takes the key that EndExampleFrame reported; without a waiting key, ReadKey would block.
  if (ReadKey() == 0) GraphDriver = ReadKey();
  CloseGraph();
}

void ShowRandomWord() {
  if (!StartExampleScreen()) return;
  do {
    BannerText = "Windows";
    // X is 0 to 479 and Y 0 to 429, the word's top left corner.
    X = static_cast<Integer>(Random(480));
    Y = static_cast<Integer>(Random(430));
    WordColor = static_cast<Integer>(Random(16));
    ApplyWordColor();
    MoveTo(X, Y);
    SetTextStyle(5, 0, 5);
    if (SoundOn == 1) Sound(500);
    Delay(17000);
  } while (!EndExampleFrame());
  CloseExampleScreen();
}

void ShowZoomBonus() {
  if (!StartExampleScreen()) return;
  // A round has 20 frames. The index i climbs from 2 to 11 along ZoomPath, then j falls from 10 to
  // 1 back along it, and the text size follows the same index.
  Integer i = 1, j = 11;
  do {
    BannerText = "Windows";
    FontNo = 5;
    i = i + 1;
    if (i <= 11) {
      X = ZoomPath[i].x;
      Y = ZoomPath[i].y;
    }
    if (i > 11) {
      j = j - 1;
      X = ZoomPath[j].x;
      Y = ZoomPath[j].y;
      // At j = 1 both counters restart before the size is chosen, so this frame uses size i = 1 at
      // point 1.
      if (j == 1) {
        j = 11;
        i = 1;
      }
    }
    Randomize();
    // Within a round i is 1 only on the frame that restarts the counters, so the color changes
    // once a round, at the smallest size.
    if (i % 22 == 1) WordColor = static_cast<Integer>(Random(16));
    ApplyWordColor();
    MoveTo(X, Y);
    SetTextStyle(FontNo, 0, i < 11 ? i : j);
    if (SoundOn == 1) Sound(i < 11 ? 4 * i + 400 : j + 400);
    Delay(2000);
  } while (!EndExampleFrame());
  CloseExampleScreen();
}

void ShowHiddenZoom() {
  if (!StartExampleScreen()) return;
  Integer i = 1, j = 11;
  do {
    BannerText = "Windows";
    FontNo = 5;
    i = i + 1;
    if (i <= 11) {
      X = ZoomPath[i].x;
      Y = ZoomPath[i].y;
    }
    if (i > 11) j = j - 1;
    X = ZoomPath[j].x;
    Y = ZoomPath[j].y;
    if (j == 1) {
      j = 11;
      i = 1;
    }
    // True at i = 12, where the word begins to shrink, and at i = 1 after the restart, so a round
    // has two color changes.
    if (i % 11 == 1) WordColor = static_cast<Integer>(Random(16));
    ApplyWordColor();
    MoveTo(X, Y);
    // At most one of these two calls runs. For i = 2 to 10 the size is i; at i = 11 j is still 11,
    // so size 10 stays; then j gives 10 down to 2, and the restart gives 1.
    if (i < 11) SetTextStyle(FontNo, 0, i);
    if (j < 11) SetTextStyle(FontNo, 0, j);
    if (SoundOn == 1) Sound(500);
    Delay(i == 11 ? 2000 : 4500);
  } while (!EndExampleFrame());
  CloseExampleScreen();
}

// ---------------------------------------------------------------------------

void MainMenu() {
  Lang = 0;
  // The loop has no exit of its own; the program ends through Halt in a called function.
  while (true) {
    DrawMenu();
    WaitWithClock();
    TextColor(13);
    GotoXY(38, 25);
    MenuKey = ReadKey();
    // Sound toggles are handled here without a redraw, and the clock stands still until a key
    // other than 0 comes.
    while (MenuKey == '0') {
      SoundOn = 1 - SoundOn;
      ShowSoundState();
      MenuKey = ReadKey();
    }
    switch (MenuKey) {
      case 'e': case 'E': Lang = 1; break;
      case 'r': case 'R': Lang = 0; break;
      case '1': FontNo = 0; EditWord(); break;
      case '2': FontNo = 10; EditWord(); break;
      case '3': FontNo = 5; EditWord(); break;
      case '4': FontNo = 4; EditWord(); break;
      case '6': BannerText = "Welcome"; FontNo = 4; ShowWordBanner(); break;
      case 'h': case 'H': ShowHelp(); break;
      case '5': ChooseFontNumber(); break;
      case '8': ShowFlyingSaucer(); break;
      case '7': ShowRandomWord(); break;
      case '9': ShowZoomBonus(); break;
      case 'Q': case 27: case 'q': ConfirmExit(); break;
      default: ShowInputError(); break;
    }
  }
}

int main(int argc, char** argv) { return RunProgram(argc, argv, MainMenu, {.console = Console::Crt}); }
