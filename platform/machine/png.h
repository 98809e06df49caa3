// PNG files of rendered frames.
#pragma once

#include <filesystem>
#include <string>

#include "machine/render.h"

namespace pc::machine {

// Writes an 8-bit RGB PNG; false (with errno-style reason in `error`) on failure.
bool write_png(const std::filesystem::path& path, const Frame& frame, std::string& error);

}  // namespace pc::machine
