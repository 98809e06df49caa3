// Block mover: asks at the console for the size of a block and the steps it
// moves by, then shows a white block in the top left corner of the graphics
// screen beside a green three-dimensional bar and moves it with the arrow
// keys, putting back what lay under it. Sizes and steps below zero, or a
// block whose screen image would exceed 65,535 bytes, are refused and the
// four numbers asked for again.
//
// Keys: the arrows move the block (the down arrow beeps where the block can
// go no lower); every ordinary key beeps; Esc ends the program.
#include <pc/crt.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/system.h>

using namespace pc;
using namespace pc::crt;
using namespace pc::graph;
using namespace pc::system;

Integer BlockW, BlockH;
Integer StepX, StepY;
Integer X, Y;
Integer OldX, OldY;
Word Size;
Pointer Block;
Pointer Under;
Word BlockColour;
Char KeyChar;
Integer GraphDriver;
Integer GraphMode;

void TwoToneBeep() {
  Sound(500);
  Delay(100);
  Sound(400);
  Delay(200);
  NoSound();
}

// Whether the image of a block of BlockW + 1 by BlockH + 1 pixels holds at
// most 65,535 bytes, counted as ImageSize counts them: four bit planes of
// whole bytes a row, and 6 bytes more. Asked before the graphics start, when
// ImageSize cannot be called yet.
Boolean BlockFits() {
  const LongInt bytes = 4 * ((LongInt{BlockW} + 8) / 8) * (LongInt{BlockH} + 1) + 6;
  return bytes <= 65535;
}

// Reads the four numbers until they lie within the limits of the block and
// its moves.
void ReadSizes() {
  while (true) {
    WriteLn("Введите размеры курсора и шаги движения"_cp1251);
    ReadLn(BlockW, BlockH, StepX, StepY);
    if (BlockW < 0 || BlockH < 0 || StepX < 0 || StepY < 0) {
      WriteLn("Размеры и шаги не могут быть меньше нуля."_cp866);
    } else if (!BlockFits()) {
      WriteLn("Курсор слишком велик: его образ занял бы больше 65535 байт."_cp866);
    } else {
      return;
    }
  }
}

void MoveBlock() {
  ReadSizes();
  DirectVideo = false;
  GraphDriver = 0;
  InitGraph(GraphDriver, GraphMode, "D:\\Ed\\Gfx");
  BlockColour = GetColor();
  Size = ImageSize(0, 0, BlockW, BlockH);
  GetMem(Block, Size);
  GetMem(Under, Size);
  SetFillStyle(1, BlockColour);
  GetImage(0, 0, BlockW, BlockH, Under);
  X = 0;
  Y = 0;
  Bar(0, 0, BlockW, BlockH);
  GetImage(0, 0, BlockW, BlockH, Block);
  SetColor(6);
  SetFillStyle(1, 2);
  Bar3D(150, 150, 200, 30, 10, true);

  do {
    KeyChar = ReadKey();
    if (KeyChar != 0) {
      TwoToneBeep();
    } else {
      KeyChar = ReadKey();
      OldX = X;
      OldY = Y;
      switch (Ord(KeyChar)) {
        case 77:
          if (GetMaxX() - StepX > X) X = X + StepX;
          break;
        case 75:
          if (X > StepX) X = X - StepX;
          break;
        case 72:
          if (Y > StepY) Y = Y - StepY;
          break;
        case 80:
          if (GetMaxY() - StepY > Y) Y = Y + StepY;
          else TwoToneBeep();
          break;
        default: break;
      }
      if (X != OldX || Y != OldY) {
        PutImage(OldX, OldY, Under, 0);
        GetImage(X, Y, X + BlockW, Y + BlockH, Under);
        PutImage(X, Y, Block, 0);
      }
    }
  } while (KeyChar != 27);
  CloseGraph();
}

int main(int argc, char** argv) { return RunProgram(argc, argv, MoveBlock, {.console = Console::Crt}); }
