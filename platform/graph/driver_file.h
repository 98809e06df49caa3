// The graphics driver file (EGAVGA.DRV): the table of the graphics modes a
// driver provides. The library loads it from the driver directory at
// InitGraph, or takes a copy registered from memory. A driver file comes
// from outside, so decoding checks its size, magic, version, every entry and
// the checksum, and refuses what does not fit.
//
//   offset  size  field (numbers little-endian)
//        0     4  magic "PCGD"
//        4     1  version, 1
//        5     8  driver name, ASCII, NUL padded ("EGAVGA")
//       13     1  mode count N, 1..16
//       14    8N  modes: driver number u8, mode number u8, width u16,
//                 height u16, display pages u8, reserved u8 (0)
//   14+8N     4  FNV-1a checksum of every byte before it
//
// The file is exactly 18 + 8N bytes long.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc::graph {

struct DriverMode {
  int driver = 0, mode = 0;
  int width = 0, height = 0;
  int pages = 0;
};

struct DriverFile {
  std::string name;
  std::vector<DriverMode> modes;

  const DriverMode* find(int driver, int mode) const {
    for (const DriverMode& m : modes)
      if (m.driver == driver && m.mode == mode) return &m;
    return nullptr;
  }
};

// The modes this collection's EGAVGA driver provides.
DriverFile egavga_driver();

std::vector<std::uint8_t> encode_driver(const DriverFile& driver);
// Nothing when the bytes are not a well-formed driver file.
std::optional<DriverFile> decode_driver(std::span<const std::uint8_t> bytes);

}  // namespace pc::graph
