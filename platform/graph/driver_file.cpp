/*
 * Turns a table of graphics modes into bytes and back. encode_driver appends the fields in file
 * order and closes with a checksum over them; decode_driver settles size, magic, version and
 * checksum first, then reads name and modes, giving up at the first misfit. Both sides rely on the
 * same layout, so a format change must be made in both.
 */
#include "graph/driver_file.h"

#include <cstring>

namespace pc::graph {

namespace {

constexpr char k_magic[4] = {'P', 'C', 'G', 'D'};
constexpr int k_version = 1;
constexpr std::size_t k_name_size = 8, k_header = 14, k_entry = 8, k_checksum = 4, k_max_modes = 16;

std::uint32_t fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

void put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Does no bounds check: the caller must have made sure that at + 1 is inside b.
int get16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

}  // namespace

DriverFile egavga_driver() {
  return {"EGAVGA", {{3, 1, 640, 350, 2}, {9, 1, 640, 350, 2}, {9, 2, 640, 480, 1}}};
}

// Checks nothing: a name is cut after 8 characters, and a table with no modes or more than 16
// gives bytes that decode_driver refuses.
std::vector<std::uint8_t> encode_driver(const DriverFile& driver) {
  std::vector<std::uint8_t> out(k_magic, k_magic + 4);
  out.push_back(k_version);
  for (std::size_t i = 0; i < k_name_size; ++i)
    out.push_back(i < driver.name.size() ? static_cast<std::uint8_t>(driver.name[i]) : 0);
  out.push_back(static_cast<std::uint8_t>(driver.modes.size()));
  for (const DriverMode& m : driver.modes) {
    out.push_back(static_cast<std::uint8_t>(m.driver));
    out.push_back(static_cast<std::uint8_t>(m.mode));
    put16(out, m.width);
    put16(out, m.height);
    out.push_back(static_cast<std::uint8_t>(m.pages));
    out.push_back(0);
  }
  std::uint32_t sum = fnv1a(out);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  return out;
}

std::optional<DriverFile> decode_driver(std::span<const std::uint8_t> b) {
  // The size test comes first, so the magic, version and mode count can be read without running
  // past the end.
  if (b.size() < k_header + k_checksum || std::memcmp(b.data(), k_magic, 4) != 0 || b[4] != k_version)
    return std::nullopt;
  const std::size_t n = b[13];
  // The size must match exactly: 3 modes need 14 + 3 * 8 + 4 = 42 bytes.
  if (n < 1 || n > k_max_modes || b.size() != k_header + n * k_entry + k_checksum) return std::nullopt;
  const std::size_t end = k_header + n * k_entry;
  // The top byte is widened before the shift, as 0x80 or more would not fit a signed int.
  std::uint32_t stored = b[end] | (b[end + 1] << 8) | (b[end + 2] << 16) | (static_cast<std::uint32_t>(b[end + 3]) << 24);
  if (stored != fnv1a(b.first(end))) return std::nullopt;

  DriverFile d;
  std::size_t i = 0;
  for (; i < k_name_size && b[5 + i]; ++i) {
    if (b[5 + i] < 0x21 || b[5 + i] > 0x7E) return std::nullopt;
    d.name.push_back(static_cast<char>(b[5 + i]));
  }
  if (d.name.empty()) return std::nullopt;
  // i carries on from where the name stopped.
  for (; i < k_name_size; ++i)
    if (b[5 + i] != 0) return std::nullopt;  // the padding is NUL to the end
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = k_header + i * k_entry;
    DriverMode m{b[at], b[at + 1], get16(b, at + 2), get16(b, at + 4), b[at + 6]};
    if (b[at + 7] != 0 || m.width == 0 || m.height == 0 || m.pages == 0) return std::nullopt;
    d.modes.push_back(m);
  }
  return d;
}

}  // namespace pc::graph
