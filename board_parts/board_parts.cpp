// Board parts: asks at the console for the length and the width of a board (1
// to 50 cells each), draws it on the graphics screen and lets the user remove
// and restore cells; F9 then counts the parts that the remaining cells form
// (cells joined through their sides), shows each part in a colour of its own
// with the number of parts, and waits for Enter.
//
// Keys: arrows move the cursor (wrapping at the edges), Enter or Space removes
// or restores the cell under it, F9 counts, Esc ends. The keys act through
// their characters, so capital P, H, K, M and C act like Down, Up, Left, Right
// and F9, and Alt+D (scan code 32) like Space.
#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::graph;
using namespace pc::system;

// ---------------------------------------------------------------------------
// Board model

// Cells hold 0 (removed; also the ring around the board, which stays 0), 1
// (present) or, after the count, the label of the cell's part. The ring lets
// the counting look one cell beyond the board without testing the bounds.
struct BoardRecord {
  Byte Length;  // columns
  Byte Width;   // rows
  Integer CellWidth;
  Integer CellHeight;
  Byte Cells[52][52];  // [column][row]
};

// Count is 1 before the count and grows by one for every part found.
struct PartCounterRecord {
  Integer Count;
  Byte Length;
  Byte Width;
};

struct CursorRecord {
  Byte Column;
  Byte Row;
  Integer CellWidth;
  Integer CellHeight;
  Integer InsetX;  // between the cursor's sides and the cell's grid lines
  Integer InsetY;
};

// The program's state.
BoardRecord board;
PartCounterRecord partCounter;
Integer GraphDriver;
Integer GraphMode;
CursorRecord cursor;
Char LastKey;

// ---------------------------------------------------------------------------
// Board drawing

void BoardInit(BoardRecord& board) {
  board.CellWidth = static_cast<Integer>(Trunc(Real(600) / board.Length));
  board.CellHeight = static_cast<Integer>(Trunc(Real(400) / board.Width));
  for (int i = 0; i <= 51; ++i)
    for (int j = 0; j <= 51; ++j) board.Cells[i][j] = 0;
  for (int i = 1; i <= board.Length; ++i)
    for (int j = 1; j <= board.Width; ++j) board.Cells[i][j] = 1;
}

void DrawGrid(const BoardRecord& board) {
  const Integer cw = board.CellWidth, ch = board.CellHeight;
  for (Integer j = 0; j <= board.Width; ++j)
    Line(20, static_cast<Integer>(20 + j * ch), static_cast<Integer>(20 + board.Length * cw),
         static_cast<Integer>(20 + j * ch));
  for (Integer i = 0; i <= board.Length; ++i)
    Line(static_cast<Integer>(20 + i * cw), 20, static_cast<Integer>(20 + i * cw),
         static_cast<Integer>(20 + board.Width * ch));
}

void BoardDraw(BoardRecord& board) {
  const Integer cw = board.CellWidth, ch = board.CellHeight;
  SetBkColor(3);
  SetFillStyle(1, 4);
  Bar(15, 15, static_cast<Integer>(board.Length * cw + 25), static_cast<Integer>(board.Width * ch + 25));
  SetFillStyle(1, 1);
  Bar(20, 20, static_cast<Integer>(board.Length * cw + 20), static_cast<Integer>(board.Width * ch + 20));
  SetColor(15);
  DrawGrid(board);
  SetColor(1);
  SetTextJustify(0, 0);
  SetTextStyle(1, 0, 3);
  OutTextXY(25, 465, "Удалить клетку Enter  Расчет F9   Выход ESC "_cp866);
}

// Removed cells are dark grey, present ones blue; a part label shows as its
// own colour, except 8 (dark grey, the removed cells' colour) and the labels
// past 14, which show yellow.
void CellDraw(Byte i, Byte j, BoardRecord& board) {
  const Byte v = board.Cells[i][j];
  Word c;
  if (v == 0) c = 8;
  else if (v == 1) c = 1;
  else if (v == 8 || v >= 15) c = 14;
  else c = v;
  const Integer cw = board.CellWidth, ch = board.CellHeight;
  SetFillStyle(1, c);
  Bar(static_cast<Integer>(20 + (i - 1) * cw + 1), static_cast<Integer>(20 + (j - 1) * ch + 1),
      static_cast<Integer>(20 + i * cw - 1), static_cast<Integer>(20 + j * ch - 1));
}

void ShowParts(BoardRecord& board) {
  for (Byte i = 1; i <= board.Length; ++i)
    for (Byte j = 1; j <= board.Width; ++j) CellDraw(i, j, board);
  SetColor(15);
  DrawGrid(board);
  String countText;
  Str(partCounter.Count - 1, countText);
  SetColor(1);
  SetFillStyle(0, 3);
  Bar(20, 430, 640, 480);
  SetTextJustify(0, 0);
  SetTextStyle(1, 0, 5);
  OutTextXY(40, 465, String("Число частей:"_cp866) + countText);
}

// ---------------------------------------------------------------------------
// Cell cursor

void CursorShow(CursorRecord& cursor) {
  const Integer x1 = static_cast<Integer>(20 + (cursor.Column - 1) * cursor.CellWidth + cursor.InsetX);
  const Integer y1 = static_cast<Integer>(20 + (cursor.Row - 1) * cursor.CellHeight + cursor.InsetY);
  const Integer x2 = static_cast<Integer>(20 + cursor.Column * cursor.CellWidth - cursor.InsetX);
  const Integer y2 = static_cast<Integer>(20 + cursor.Row * cursor.CellHeight - cursor.InsetY);
  SetColor(2);
  SetLineStyle(0, 0, 3);
  Rectangle(x1, y1, x2, y2);
  SetLineStyle(0, 0, 1);
  Line(x1, y1, x2, y2);
  Line(x2, y1, x1, y2);
}

// The cursor starts on the middle cell, or for an even count on the one after
// the middle. Narrow cells get proportionally wider insets, so that the cursor
// stays clear of the grid lines.
void CursorInit(Byte L, Byte W, CursorRecord& cursor) {
  cursor.Column = static_cast<Byte>(L / 2 + 1);
  cursor.Row = static_cast<Byte>(W / 2 + 1);
  cursor.CellWidth = static_cast<Integer>(Trunc(Real(600) / L));
  cursor.CellHeight = static_cast<Integer>(Trunc(Real(400) / W));
  const Integer divisorX = L <= 20 ? 10 : 5;
  const Integer divisorY = W <= 10 ? 10 : W <= 30 ? 5 : W <= 41 ? 3 : 2;
  cursor.InsetX = static_cast<Integer>(cursor.CellWidth / divisorX);
  cursor.InsetY = static_cast<Integer>(cursor.CellHeight / divisorY);
  CursorShow(cursor);
}

Boolean CursorInside(ShortInt nx, ShortInt ny) {
  return 1 <= nx && nx <= board.Length && 1 <= ny && ny <= board.Width;
}

// A step one cell past an edge comes back in at the opposite edge of the same
// row or column; a target further off the board is ignored.
void CursorMoveTo(ShortInt nx, ShortInt ny, CursorRecord& cursor) {
  const bool rowOnBoard = 1 <= ny && ny <= board.Width;
  const bool columnOnBoard = 1 <= nx && nx <= board.Length;
  Byte column, row;
  if (CursorInside(nx, ny)) {
    column = static_cast<Byte>(nx);
    row = static_cast<Byte>(ny);
  } else if (nx == 0 && rowOnBoard) {
    column = board.Length;
    row = static_cast<Byte>(ny);
  } else if (nx == board.Length + 1 && rowOnBoard) {
    column = 1;
    row = static_cast<Byte>(ny);
  } else if (ny == 0 && columnOnBoard) {
    column = static_cast<Byte>(nx);
    row = board.Width;
  } else if (ny == board.Width + 1 && columnOnBoard) {
    column = static_cast<Byte>(nx);
    row = 1;
  } else {
    return;
  }
  CellDraw(cursor.Column, cursor.Row, board);
  cursor.Column = column;
  cursor.Row = row;
  CursorShow(cursor);
}

void CursorStep(ShortInt dx, ShortInt dy, CursorRecord& cursor) {
  CursorMoveTo(static_cast<ShortInt>(cursor.Column + dx), static_cast<ShortInt>(cursor.Row + dy), cursor);
}

// ---------------------------------------------------------------------------
// Part counting

void CounterInit(PartCounterRecord& partCounter) {
  partCounter.Count = 1;
  partCounter.Length = board.Length;
  partCounter.Width = board.Width;
}

// Marks the part that holds the cell (i, j), depth first, one level per cell;
// only cells of value 1 are entered, so the fill never leaves the board. The
// n-th part gets the label n + 1 up to the 254th part (label 255); every later
// part shares label 255, since the low 8 bits of Count would give them 0 and
// 1, the values of a removed and of a present cell.
void FillPart(Byte i, Byte j, PartCounterRecord& partCounter) {
  board.Cells[i][j] = partCounter.Count <= 255 ? static_cast<Byte>(partCounter.Count) : 255;
  if (board.Cells[i - 1][j] == 1) FillPart(static_cast<Byte>(i - 1), j, partCounter);
  if (board.Cells[i + 1][j] == 1) FillPart(static_cast<Byte>(i + 1), j, partCounter);
  if (board.Cells[i][j - 1] == 1) FillPart(i, static_cast<Byte>(j - 1), partCounter);
  if (board.Cells[i][j + 1] == 1) FillPart(i, static_cast<Byte>(j + 1), partCounter);
}

// Parts are numbered in the order of a scan column by column, each column
// from the top.
void CountParts(PartCounterRecord& partCounter) {
  for (Byte i = 1; i <= partCounter.Length; ++i)
    for (Byte j = 1; j <= partCounter.Width; ++j)
      if (board.Cells[i][j] == 1) {
        partCounter.Count = static_cast<Integer>(partCounter.Count + 1);
        FillPart(i, j, partCounter);
      }
}

// ---------------------------------------------------------------------------

// A size is read as a 32-bit number and tested before it is stored into its
// 8-bit field, so that 300 or 65537 is asked for again instead of wrapping
// into the range.
Byte ReadBoardSize(const String& prompt) {
  LongInt size;
  do {
    WriteLn(prompt);
    ReadLn(size);
  } while (size < 1 || size > 50);
  return static_cast<Byte>(size);
}

void ToggleCell() {
  Byte& cell = board.Cells[cursor.Column][cursor.Row];
  cell = cell == 1 ? 0 : 1;
  CellDraw(cursor.Column, cursor.Row, board);
  CursorShow(cursor);
}

void BoardProgram() {
  ClrScr();
  WriteLn(" Длина доски изменяется от 1 до 50 "_cp866);
  board.Length = ReadBoardSize(" Введите длину доски "_cp866);
  WriteLn(" Ширина доски изменяется от 1 до 50 "_cp866);
  board.Width = ReadBoardSize(" Введите ширину доски "_cp866);

  GraphDriver = 9;
  GraphMode = 2;
  InitGraph(GraphDriver, GraphMode, "");
  CursorInit(board.Length, board.Width, cursor);
  BoardInit(board);
  BoardDraw(board);
  CursorShow(cursor);
  CounterInit(partCounter);

  while (true) {
    while (!KeyPressed()) {
    }
    LastKey = ReadKey();
    if (LastKey == 'P') CursorStep(0, 1, cursor);
    else if (LastKey == 'H') CursorStep(0, -1, cursor);
    else if (LastKey == 'K') CursorStep(-1, 0, cursor);
    else if (LastKey == 'M') CursorStep(1, 0, cursor);
    else if (LastKey == 13 || LastKey == 32) ToggleCell();

    if (LastKey == 27) break;
    if (LastKey == 'C') {
      CountParts(partCounter);
      ShowParts(board);
      ReadLn();
      break;
    }
  }
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, BoardProgram, {.console = Console::Crt}); }
