// The scalar types of the collection's programs, with the widths they were
// written for. Arithmetic on Integer, Word and Byte wraps around as the
// original 16- and 8-bit registers did once a result is stored back.
#pragma once

#include <cstdint>

namespace pc {

using ShortInt = std::int8_t;
using Byte = std::uint8_t;
using Integer = std::int16_t;
using Word = std::uint16_t;
using LongInt = std::int32_t;
using Boolean = bool;
using Pointer = void*;

// An 8-bit character. It is a type of its own (not Byte), so that writing a
// Char shows the character and writing a Byte shows its number.
using Char = char8_t;

constexpr Byte Ord(Char c) { return static_cast<Byte>(c); }
constexpr Char Chr(int code) { return static_cast<Char>(code & 0xFF); }

}  // namespace pc
