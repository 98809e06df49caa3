/*
 * Starts a program in a child process, with its streams and snapshots directed into a fresh
 * directory, and waits for it to end. The key script and the other settings travel as environment
 * variables set between fork and exec, so the test process keeps its own environment. What the run
 * leaves stays on disk: the ProgramRun readers open the files again on each call and need the
 * directory to remain. Only the exit code, the times and the two output streams are taken over at
 * once.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pc::testing {

// Indexed by a 4-bit colour number. Entry n + 8 is entry n with 0x55 added to each channel, as 1
// (0x0000AA) and 9 (0x5555FF) show. Entry 6 breaks the pattern: it is brown, 0xAA5500, and its
// bright partner is 0xFFFF55.
const std::uint32_t standard_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing snapshot shows up
// as empty text in the comparisons.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path fresh_dir() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the runs within one
  // of them: the third run of process 4711 gets pc_run_4711_2. A directory left by an earlier
  // process with the same id is emptied first.
  auto dir = std::filesystem::temp_directory_path() /
             ("pc_run_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

std::vector<std::string> utf8_chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the character: Ж is D0 96, and 0xD0 is below 0xE0, so two
    // bytes. The text must be valid UTF-8, since a continuation byte in this place would also
    // count as the start of a pair.
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string ProgramRun::file(const std::string& name) const { return slurp(dir / name); }

std::string ProgramRun::row(const std::string& snap, int row) const {
  std::istringstream in(file(snap + ".txt"));
  std::string line;
  for (int r = 0; r < row && std::getline(in, line); ++r) {
  }
  return line;
}

std::string ProgramRun::text_at(const std::string& snap, int col, int row_no, int count) const {
  std::vector<std::string> chars = utf8_chars(row(snap, row_no));
  std::string out;
  // A row that is too short yields fewer characters instead of failing here. Column 67 with a
  // count of 10 reads the indexes 66 to 75.
  for (int i = col - 1; i < col - 1 + count && i < static_cast<int>(chars.size()); ++i) out += chars[i];
  return out;
}

std::uint8_t ProgramRun::attr(const std::string& snap, int col, int row_no) const {
  std::istringstream in(file(snap + ".attr"));
  std::string line;
  for (int r = 0; r < row_no && std::getline(in, line); ++r) {
  }
  // Each cell takes three characters, two hex digits and a separator, so column 31 starts at
  // offset 90. A column beyond the line makes substr or stoi throw.
  return static_cast<std::uint8_t>(std::stoi(line.substr(static_cast<std::size_t>(col - 1) * 3, 2), nullptr, 16));
}

Image ProgramRun::png(const std::string& snap) const {
  Image img;
  std::string path = (dir / (snap + ".png")).string();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("no snapshot " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, so the reader and the file are released
  // here before the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    throw std::runtime_error("bad PNG " + path);
  }
  png_init_io(png, f);
  png_read_info(png, info);
  img.width = static_cast<int>(png_get_image_width(png, info));
  img.height = static_cast<int>(png_get_image_height(png, info));
  // Rows are read as stored, with no conversion set up, so the snapshots must be 8-bit RGB without
  // alpha.
  img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
  for (int y = 0; y < img.height; ++y) png_read_row(png, img.rgb.data() + static_cast<std::size_t>(y) * img.width * 3, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return img;
}

// Without a log file the result is an empty list.
std::vector<std::string> ProgramRun::sound_log() const {
  std::vector<std::string> lines;
  std::istringstream in(file("sound.log"));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

ProgramRun run_program(const std::string& program, const RunOptions& o) {
  using Clock = std::chrono::steady_clock;
  ProgramRun run;
  run.dir = fresh_dir();
  const std::filesystem::path exe = std::filesystem::path(PC_COLLECTION_DIR) / program;
  const auto in_path = run.dir / "stdin.txt", out_path = run.dir / "stdout.txt", err_path = run.dir / "stderr.txt";
  const bool held = o.stdin_end == StdinEnd::HeldOpen;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the child opens it.
  if (o.stdin_text && !held) std::ofstream(in_path, std::ios::binary) << *o.stdin_text;
  int stdin_pipe[2] = {-1, -1};
  if (held && pipe(stdin_pipe) != 0) throw std::runtime_error("pipe failed");

  const Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = held ? stdin_pipe[0]
                  : open(o.stdin_text ? in_path.c_str() : "/dev/null", o.stdin_unreadable ? O_WRONLY : O_RDONLY);
    int out = o.stdout_to == StdoutTo::Capture ? open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                                : open("/dev/null", O_WRONLY);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The child gives up its copy of the writing end; otherwise it would itself keep its input
    // from ever ending.
    if (held) close(stdin_pipe[1]);
    setenv("PC_HEADLESS", "1", 1);
    setenv("PC_INPUT", o.script.c_str(), 1);
    setenv("PC_SNAP_DIR", run.dir.c_str(), 1);
    // A value inherited from the caller's shell must not reach the program beside the script.
    unsetenv("PC_INPUT_FILE");
    if (o.cwd) setenv("PC_DOS_CWD", o.cwd->c_str(), 1);
    // These come last, so a test can override any of the settings above.
    for (const auto& [k, v] : o.env) setenv(k.c_str(), v.c_str(), 1);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    // Reached only when the program could not be started. _exit leaves the test process's copied
    // buffers and exit handlers alone.
    _exit(127);
  }
  if (held) {
    close(stdin_pipe[0]);
    if (o.stdin_text && write(stdin_pipe[1], o.stdin_text->data(), o.stdin_text->size()) < 0)
      throw std::runtime_error("cannot write the program's stdin");
  }
  int status = 0;
  bool reaped = false;
  Clock::time_point signalled = start;
  if (o.signal) {
    // Output shows that the program has started its run: a signal before
    // that would meet the process before it watches for signals.
    while (o.stdout_to == StdoutTo::Capture && !reaped) {
      // Polling without blocking also ends the loop for a program that stops without output, and
      // the flag keeps it from being signalled or waited for again.
      reaped = waitpid(pid, &status, WNOHANG) == pid;
      std::error_code ec;
      if (std::filesystem::file_size(out_path, ec) > 0) break;
      usleep(2000);
    }
    if (!reaped) {
      usleep(static_cast<useconds_t>(o.signal->after.count() * 1000));
      signalled = Clock::now();
      kill(pid, o.signal->signal);  // an ended but unreaped child keeps its pid
    }
  }
  if (!reaped) waitpid(pid, &status, 0);
  const Clock::time_point end = Clock::now();
  // The writing end stays open until the child has ended, so the program never meets the end of
  // its input.
  if (held) close(stdin_pipe[1]);
  run.wall_time = std::chrono::duration_cast<std::chrono::milliseconds>(end - start);
  // Without a signal this equals the whole wall time, as signalled still holds the start.
  run.after_signal = std::chrono::duration_cast<std::chrono::milliseconds>(end - signalled);
  // Death by a signal is reported the way shells do: SIGTERM, 15, gives 143.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Empty unless stdout was captured, because the file is not created otherwise.
  run.out = slurp(out_path);
  run.err = slurp(err_path);
  return run;
}

}  // namespace pc::testing
