// Whole headless runs of programs in virtual time: how much wall time a long
// stretch of virtual time costs. The programs run as they are built, without
// a key script, until the virtual time limit stops them.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Runs collection/<program> headless for `virtual_ms`; false if it failed.
bool run_headless(const std::string& program, long virtual_ms) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::string exe = std::string(PC_COLLECTION_DIR) + "/" + program;
    std::string limit = std::to_string(virtual_ms);
    setenv("PC_HEADLESS", "1", 1);
    setenv("PC_LIMIT_MS", limit.c_str(), 1);
    unsetenv("PC_INPUT");
    unsetenv("PC_SNAP_DIR");
    freopen("/dev/null", "r", stdin);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 124;  // stopped by the limit, as intended
}

void heart_border_10_virtual_minutes(benchmark::State& state) {
  for (auto _ : state)
    if (!run_headless("heart_border/heart_border", 10 * 60 * 1000)) state.SkipWithError("the run failed");
}

void menu_clock_20_virtual_minutes(benchmark::State& state) {
  for (auto _ : state)
    if (!run_headless("word_menu/word_menu", 20 * 60 * 1000)) state.SkipWithError("the run failed");
}

}  // namespace

BENCHMARK(heart_border_10_virtual_minutes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(menu_clock_20_virtual_minutes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
