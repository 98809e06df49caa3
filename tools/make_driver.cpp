// Writes the graphics driver file EGAVGA.DRV.
//
//   make_driver <out.drv>
#include <fstream>
#include <iostream>

#include "graph/driver_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_driver <out.drv>\n";
    return 2;
  }
  std::vector<std::uint8_t> bytes = pc::graph::encode_driver(pc::graph::egavga_driver());
  // Binary mode stops Windows from turning each byte 10 in the driver into the pair 13, 10.
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One test covers both steps, since a stream that failed to open also fails the write.
  if (!out) {
    std::cerr << "make_driver: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
