// The console library: the 80 x 25 text screen with colours and a cursor,
// the keyboard, the millisecond delay and the PC speaker. A program that uses
// it has its text output written by it and its line input read by it (from
// the keyboard, with echo).
//
// Columns and rows count from 1: (1, 1) is the top left cell, (80, 25) the
// bottom right one.
#pragma once

#include "pc/types.h"

namespace pc::crt {

// Clears the screen in the current text attribute; the cursor goes to (1, 1).
void ClrScr();
// Clears from the cursor to the end of its row.
void ClrEol();
// Moves the cursor; a place off the screen is ignored.
void GotoXY(Byte x, Byte y);
Byte WhereX();
Byte WhereY();

// The text colour 0..15; a colour above 15 blinks in the colour of its low
// four bits.
void TextColor(Byte colour);
// The background colour; only the low three bits count, so 8 gives black.
void TextBackground(Byte colour);

// Whether a key is waiting; the key stays waiting.
Boolean KeyPressed();
// The next key, waiting for one; an extended key comes as 0, then its scan
// code at the next call.
Char ReadKey();

void Delay(Word ms);
// A tone of `hz` on the speaker until NoSound (Sound(0) is silence).
void Sound(Word hz);
void NoSound();

// Whether text output goes straight into text memory (on, the start-up
// value) or through the BIOS, which draws it on a graphics screen too:
// `DirectVideo = false;`
struct DirectVideoVariable {
  const DirectVideoVariable& operator=(Boolean on) const;
  operator Boolean() const;
};
inline constexpr DirectVideoVariable DirectVideo{};

}  // namespace pc::crt
