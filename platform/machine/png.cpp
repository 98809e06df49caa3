/*
 * Writes a frame through libpng, row by row from its packed RGB bytes. The file handle closes
 * itself on the early returns; on success it is released and closed by hand so that the result can
 * be checked.
 */
#include "machine/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

namespace pc::machine {

bool write_png(const std::filesystem::path& path, const Frame& frame, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot create " + path.string();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for a PNG";
    return false;
  }
  // With no error handler installed, a libpng call that fails below jumps back here. png, info and
  // file are set before this point, so they can still be used after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path.string();
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    // At 640 pixels a row, row 2 starts at byte 3840.
    png_write_row(png, frame.rgb.data() + static_cast<std::size_t>(y) * frame.width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A full disk shows only when the buffered bytes go out.
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace pc::machine
