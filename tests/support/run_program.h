// Runs a built program of the collection headless under a key script and
// gives access to what it left: exit code, snapshots, sound log, streams.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pc::testing {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t pixel(int x, int y) const {  // 0xRRGGBB
    const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

// The 16 standard colours as 0xRRGGBB.
extern const std::uint32_t standard_rgb[16];

enum class StdoutTo { Screen, Capture };

enum class StdinEnd { Closed, HeldOpen };

// A signal sent to the running program, `after` its first output on the
// captured stdout (or its start, when stdout is not captured).
struct SignalPlan {
  int signal = 0;
  std::chrono::milliseconds after{0};
};

struct RunOptions {
  std::string script{};
  std::map<std::string, std::string> env{};
  std::optional<std::string> stdin_text{};  // redirected stdin; none: /dev/null
  bool stdin_unreadable = false;            // stdin_text's file opened for writing only: reads fail
  // HeldOpen: stdin is a pipe that delivers stdin_text (if any) and then
  // nothing, its writer never closing it while the program runs.
  StdinEnd stdin_end = StdinEnd::Closed;
  StdoutTo stdout_to = StdoutTo::Screen;
  std::optional<std::filesystem::path> cwd{};  // PC_DOS_CWD
  std::optional<SignalPlan> signal{};
};

class ProgramRun {
 public:
  int exit_code = -1;
  std::chrono::milliseconds wall_time{0};     // from the start to the end
  std::chrono::milliseconds after_signal{0};  // from the signal to the end
  std::filesystem::path dir;
  std::string out, err;

  bool has(const std::string& file) const { return std::filesystem::exists(dir / file); }
  std::string file(const std::string& name) const;
  // Line `row` (1-based) of snapshot NAME.txt, and the attribute at (col, row).
  std::string row(const std::string& snap, int row) const;
  std::uint8_t attr(const std::string& snap, int col, int row) const;
  // Characters from column `col` (1-based) of a row, as UTF-8.
  std::string text_at(const std::string& snap, int col, int row, int count) const;
  Image png(const std::string& snap) const;
  std::vector<std::string> sound_log() const;
};

// `program` is the path below the collection folder, e.g. "word_menu/word_menu".
ProgramRun run_program(const std::string& program, const RunOptions& options);

// UTF-8 helpers for comparing screen text.
std::vector<std::string> utf8_chars(const std::string& s);

}  // namespace pc::testing
