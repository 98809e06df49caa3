// Speed of the painter on a 640 x 480 surface of one byte per pixel, measured
// in the same run as the best packaged peers doing the same work on the same
// bytes (OpenCV imgproc on an 8-bit Mat, pixman on an a8 image) and as plain
// memset/memcpy of the bytes the work writes, the limit for fills and copies.
// Peers missing at build time are left out and named in the summary.
//
// The summary after the runs gives, per workload, each time and its ratio to
// the painter's (other's time / painter's time: above 1 the painter is
// faster), and whether the workload's goal is met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graph/painter.h"

#if PC_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if PC_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

using pc::graph::FillStyle;
using pc::graph::ImageOp;
using pc::graph::Painter;
using pc::graph::Surface;

constexpr int width = 640, height = 480;

// Every buffer starts on a 64-byte boundary, as OpenCV's own do, so that no
// contender gains or loses by where its bytes happen to fall in a cache line
// or a page.
class Bytes {
 public:
  explicit Bytes(std::size_t n) : m_n(n), m_p(static_cast<std::uint8_t*>(std::aligned_alloc(64, (n + 63) / 64 * 64))) {
    std::memset(m_p.get(), 0, n);
  }
  std::uint8_t* data() const { return m_p.get(); }
  std::size_t size() const { return m_n; }
  std::uint8_t* begin() const { return data(); }
  std::uint8_t* end() const { return data() + m_n; }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::size_t m_n;
  std::unique_ptr<std::uint8_t[], Free> m_p;
};

Bytes noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng() & 15);
  return v;
}

// One screen for everybody: every contender draws into the same bytes, so
// none gains by where its buffer happens to lie. Each run starts it black.
Bytes& screen_bytes() {
  static Bytes bytes(static_cast<std::size_t>(width) * height);
  return bytes;
}

struct Screen {
  Screen() { std::memset(pixels.data(), 0, pixels.size()); }
  Bytes& pixels = screen_bytes();
  Painter painter{Surface{pixels.data(), width, height}};
};

// The limits call the C library's memset and memcpy through pointers the
// compiler cannot see through: inlined with a constant length they can become
// "rep stos" and "rep movs", which are slow for rows this short, and the limit
// would flatter the painter.
void* (*volatile library_memset)(void*, int, std::size_t) = std::memset;
void* (*volatile library_memcpy)(void*, const void*, std::size_t) = std::memcpy;

// --- lines: as the random-lines demo draws them ---------------------------

struct RandomLine {
  int x1, y1, x2, y2, colour;
};

const std::vector<RandomLine>& random_lines() {
  static const std::vector<RandomLine> lines = [] {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> x(0, 638), y(0, 476), colour(1, 16);
    std::vector<RandomLine> v(10000);
    for (auto& l : v) {
      l.colour = colour(rng);
      l.x1 = x(rng), l.y1 = y(rng), l.x2 = x(rng), l.y2 = y(rng);
    }
    return v;
  }();
  return lines;
}

std::int64_t random_line_pixels() {
  std::int64_t n = 0;
  for (const auto& l : random_lines()) n += std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
  return n;
}

void line_painter(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    for (const auto& l : random_lines()) {
      s.painter.set_colour(l.colour);
      s.painter.line(l.x1, l.y1, l.x2, l.y2);
    }
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

// --- circles, radii 5 to 230 around the centre -----------------------------

void circle_painter(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    for (int r = 5; r <= 230; ++r) s.painter.circle(320, 240, r);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

// --- bar 600 x 400, and clearing -------------------------------------------

constexpr int bar_x = 20, bar_y = 40, bar_w = 600, bar_h = 400;

void bar_painter(benchmark::State& state) {
  Screen s;
  int c = 1;
  for (auto _ : state) {
    s.painter.set_fill_style(FillStyle::Solid, c ^= 3);
    s.painter.bar(bar_x, bar_y, bar_x + bar_w - 1, bar_y + bar_h - 1);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void bar_memset(benchmark::State& state) {
  Screen s;
  int c = 1;
  for (auto _ : state) {
    c ^= 3;
    for (int y = bar_y; y < bar_y + bar_h; ++y) library_memset(s.pixels.data() + y * width + bar_x, c, bar_w);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void clear_painter(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.painter.clear_surface();
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void clear_memset(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    library_memset(s.pixels.data(), 0, s.pixels.size());
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

// --- flood fill of the whole screen ------------------------------------------

void flood_painter(benchmark::State& state) {
  Screen s;
  int c = 1;
  for (auto _ : state) {
    s.painter.set_fill_style(FillStyle::Solid, c ^= 3);
    s.painter.flood_fill(320, 240, 15);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

// --- images: 320 x 240 put back with copy and exclusive-or ------------------

constexpr int image_x = 160, image_y = 120, image_w = 320, image_h = 240;

// The sprite: 320 x 240 pixels of every colour, as 8-bit rows for the peers
// and as the painter's image block of the same pixels.
const Bytes& sprite() {
  static const Bytes bytes = noise(image_w * image_h, 4);
  return bytes;
}

const Bytes& sprite_block() {
  static const Bytes block = [] {
    Bytes pixels(image_w * image_h);
    std::memcpy(pixels.data(), sprite().data(), pixels.size());
    const Painter p(Surface{pixels.data(), image_w, image_h});
    Bytes b(Painter::image_size(0, 0, image_w - 1, image_h - 1));
    p.get_image(0, 0, image_w - 1, image_h - 1, {b.data(), b.size()});
    return b;
  }();
  return block;
}

void put_image_painter(benchmark::State& state, ImageOp op) {
  Screen s;
  const Bytes& block = sprite_block();
  for (auto _ : state) {
    s.painter.put_image(image_x, image_y, {block.data(), block.size()}, op);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void put_image_memcpy(benchmark::State& state) {
  Screen s;
  const Bytes& source = sprite();
  for (auto _ : state) {
    for (int y = 0; y < image_h; ++y)
      library_memcpy(s.pixels.data() + (image_y + y) * width + image_x, source.data() + y * image_w, image_w);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

#if PC_BENCH_OPENCV
struct Mats {
  Screen s;
  cv::Mat screen = cv::Mat(height, width, CV_8UC1, s.pixels.data());
};

void line_opencv(benchmark::State& state) {
  Mats m;
  for (auto _ : state) {
    for (const auto& l : random_lines())
      cv::line(m.screen, {l.x1, l.y1}, {l.x2, l.y2}, cv::Scalar(l.colour), 1, cv::LINE_8);
    benchmark::DoNotOptimize(m.screen.data);
  }
}

void circle_opencv(benchmark::State& state) {
  Mats m;
  for (auto _ : state) {
    for (int r = 5; r <= 230; ++r) cv::circle(m.screen, {320, 240}, r, cv::Scalar(15), 1, cv::LINE_8);
    benchmark::DoNotOptimize(m.screen.data);
  }
}

void bar_opencv(benchmark::State& state) {
  Mats m;
  int c = 1;
  for (auto _ : state) {
    cv::rectangle(m.screen, cv::Rect(bar_x, bar_y, bar_w, bar_h), cv::Scalar(c ^= 3), cv::FILLED);
    benchmark::DoNotOptimize(m.screen.data);
  }
}

void clear_opencv(benchmark::State& state) {
  Mats m;
  for (auto _ : state) {
    m.screen.setTo(cv::Scalar(0));
    benchmark::DoNotOptimize(m.screen.data);
  }
}

void flood_opencv(benchmark::State& state) {
  Mats m;
  int c = 1;
  for (auto _ : state) {
    cv::floodFill(m.screen, {320, 240}, cv::Scalar(c ^= 3), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
    benchmark::DoNotOptimize(m.screen.data);
  }
}

void put_image_opencv(benchmark::State& state, bool exclusive_or) {
  Mats m;
  const cv::Mat source(image_h, image_w, CV_8UC1, sprite().data());
  cv::Mat target = m.screen(cv::Rect(image_x, image_y, image_w, image_h));
  for (auto _ : state) {
    if (exclusive_or) cv::bitwise_xor(target, source, target);
    else source.copyTo(target);
    benchmark::DoNotOptimize(m.screen.data);
  }
}
#endif

#if PC_BENCH_PIXMAN
// pixman wants its rows in 32-bit words; 640 and 320 bytes are whole words.
void bar_pixman(benchmark::State& state) {
  Screen s;
  std::uint32_t c = 1;
  for (auto _ : state) {
    pixman_fill(reinterpret_cast<std::uint32_t*>(s.pixels.data()), width / 4, 8, bar_x, bar_y, bar_w, bar_h, c ^= 3);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void clear_pixman(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    pixman_fill(reinterpret_cast<std::uint32_t*>(s.pixels.data()), width / 4, 8, 0, 0, width, height, 0);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void put_image_pixman(benchmark::State& state) {
  Screen s;
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8, width, height,
                                                 reinterpret_cast<std::uint32_t*>(s.pixels.data()), width);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8, image_w, image_h,
                                                 reinterpret_cast<std::uint32_t*>(sprite().data()), image_w);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, image_x, image_y, image_w, image_h);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
#endif

// --- the summary -------------------------------------------------------------

// Each benchmark runs in ten repetitions, and its fastest repetition stands
// for it: other work on the machine only ever adds time. The console
// shows that fastest repetition; the summary works from it too.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& r : runs) {
      const bool fastest = r.run_type == Run::RT_Aggregate && r.aggregate_name == "min";
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      if (r.error_occurred || fastest || single) shown.push_back(r);
      if ((fastest || single) && !r.error_occurred && r.iterations > 0)
        m_ns[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
    }
    ConsoleReporter::ReportRuns(shown);
  }

  double ns(const std::string& name) const {
    const auto it = m_ns.find(name);
    return it == m_ns.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> m_ns;
};

struct Workload {
  const char* name;
  std::vector<const char*> peers;  // the painter must match the fastest
  double peer_goal;                // ... by this ratio (0: no peer goal)
  const char* limit;               // memset/memcpy of the same bytes, or nullptr
  double limit_goal;               // the painter must reach this share of it
};

void print_summary(const SummaryReporter& r) {
  const std::vector<Workload> workloads = {
      {"line", {"opencv"}, 1.0, nullptr, 0},
      {"circle", {"opencv"}, 1.0, nullptr, 0},
      {"bar", {"opencv", "pixman"}, 1.0, "memset", 0.7},
      {"clear", {"opencv", "pixman"}, 0, "memset", 0.7},
      {"flood_fill", {"opencv"}, 1.0, nullptr, 0},
      {"put_image_copy", {"opencv", "pixman"}, 1.0, "memcpy", 0.5},
      {"put_image_xor", {"opencv"}, 1.0, "memcpy", 0.5},
  };
  std::printf("\nSummary: time per iteration; x = other's time / painter's time (above 1: painter faster)\n");
  for (const Workload& w : workloads) {
    const std::string base = w.name;
    const double painter = r.ns(base + "/painter");
    if (painter <= 0) continue;
    std::printf("%-15s painter %10.1f us", w.name, painter / 1000);
    double fastest = 0;
    for (const char* peer : w.peers) {
      const double t = r.ns(base + "/" + peer);
      if (t <= 0) {
        std::printf(" | %s: not run", peer);
        continue;
      }
      std::printf(" | %s %10.1f us x%5.2f", peer, t / 1000, t / painter);
      if (fastest == 0 || t < fastest) fastest = t;
    }
    std::string verdict;
    if (w.peer_goal > 0 && fastest > 0) {
      const bool met = fastest / painter >= w.peer_goal;
      char ratio[32];
      std::snprintf(ratio, sizeof ratio, "%.2f", fastest / painter);
      verdict += std::string(" | vs fastest peer x") + ratio + (met ? " (goal met)" : " (GOAL MISSED)");
    }
    if (w.limit) {
      const double t = r.ns(base + "/" + w.limit);
      if (t > 0) {
        const bool met = t / painter >= w.limit_goal;
        std::printf(" | %s %8.1f us", w.limit, t / 1000);
        verdict += std::string(" | ") + std::to_string(static_cast<int>(100 * t / painter + 0.5)) + "% of " +
                   w.limit + (met ? " (goal met)" : " (GOAL MISSED)");
      }
    }
    std::printf("%s\n", verdict.c_str());
    if (base == "line")
      std::printf("%-15s painter %.2f ns per pixel (%lld pixels per iteration)\n", "", painter / random_line_pixels(),
                  static_cast<long long>(random_line_pixels()));
  }
#if !PC_BENCH_OPENCV
  std::printf("OpenCV imgproc was not found at build time: its runs are left out.\n");
#endif
#if !PC_BENCH_PIXMAN
  std::printf("pixman was not found at build time: its runs are left out.\n");
#endif
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void add(const char* name, void (*fn)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, fn)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ComputeStatistics("min", fastest);
}

}  // namespace

int main(int argc, char** argv) {
  add("line/painter", line_painter);
#if PC_BENCH_OPENCV
  add("line/opencv", line_opencv);
#endif
  add("circle/painter", circle_painter);
#if PC_BENCH_OPENCV
  add("circle/opencv", circle_opencv);
#endif
  add("bar/painter", bar_painter);
#if PC_BENCH_OPENCV
  add("bar/opencv", bar_opencv);
#endif
#if PC_BENCH_PIXMAN
  add("bar/pixman", bar_pixman);
#endif
  add("bar/memset", bar_memset);
  add("clear/painter", clear_painter);
#if PC_BENCH_OPENCV
  add("clear/opencv", clear_opencv);
#endif
#if PC_BENCH_PIXMAN
  add("clear/pixman", clear_pixman);
#endif
  add("clear/memset", clear_memset);
  add("flood_fill/painter", flood_painter);
#if PC_BENCH_OPENCV
  add("flood_fill/opencv", flood_opencv);
#endif
  add("put_image_copy/painter", [](benchmark::State& s) { put_image_painter(s, ImageOp::Copy); });
#if PC_BENCH_OPENCV
  add("put_image_copy/opencv", [](benchmark::State& s) { put_image_opencv(s, false); });
#endif
#if PC_BENCH_PIXMAN
  add("put_image_copy/pixman", put_image_pixman);
#endif
  add("put_image_copy/memcpy", put_image_memcpy);
  add("put_image_xor/painter", [](benchmark::State& s) { put_image_painter(s, ImageOp::Xor); });
#if PC_BENCH_OPENCV
  add("put_image_xor/opencv", [](benchmark::State& s) { put_image_opencv(s, true); });
#endif
  add("put_image_xor/memcpy", put_image_memcpy);
  // Defaults that the command line may override (a later flag wins): short
  // repetitions, interleaved across the benchmarks in random order, so that a
  // busy spell of the machine hits everybody alike.
  std::vector<char*> args(argv, argv + argc);
  char min_time[] = "--benchmark_min_time=0.1", interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {min_time, interleave});
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_summary(reporter);
  benchmark::Shutdown();
  return 0;
}
