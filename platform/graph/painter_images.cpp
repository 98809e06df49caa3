// Screen images: their size, capture and drawing back.
//
// Block layout, in a block of image_size() bytes:
//   bytes 0-1  width - 1, little-endian
//   bytes 2-3  height - 1, little-endian
//   then the rows, top first, each (width + 1) / 2 bytes, four bits a pixel.
//   A row is cut into groups of 64 pixels (the last one may be shorter); a
//   group of n pixels takes k = (n + 1) / 2 bytes, and its byte j holds pixel
//   j in the low four bits and pixel j + k in the high four bits. Unpacking a
//   whole group is then two masks and a shift, with no shuffling of bytes.
// This needs 4 + ((w + 1) / 2) * h bytes, within the size that image_size()
// counts (four bit planes of (w + 7) / 8 bytes a row, and 6 bytes more).
//
// Logical coordinates; the capture reads the surface whatever the clip (0
// outside it). Drawing back is clipped to the clip rectangle with these edge
// rules: an image that would reach past the right edge is not drawn at all;
// rows below the bottom edge are cut; columns left of the left edge and rows
// above the top edge are cut too, and the rest is drawn.
#include <cstring>

#include "graph/image_rows.h"
#include "graph/painter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define PC_IMAGE_ROWS_AVX2 1
#endif

namespace pc::graph {

namespace {

constexpr std::size_t header_bytes = 4;
constexpr int group = 64;  // pixels

int row_bytes(int width) { return (width + 1) / 2; }

// Where pixel i of a row of width w lives: its byte and whether it is the high half.
struct Nibble {
  int byte;
  bool high;
};
Nibble nibble_of(int w, int i) {
  const int g = i / group * group, k = (std::min(group, w - g) + 1) / 2, r = i - g;
  return r < k ? Nibble{g / 2 + r, false} : Nibble{g / 2 + r - k, true};
}

template <ImageOp Op>
std::uint8_t apply(std::uint8_t d, std::uint8_t s) {
  if constexpr (Op == ImageOp::Copy) return s;
  else if constexpr (Op == ImageOp::Xor) return d ^ s;
  else if constexpr (Op == ImageOp::Or) return d | s;
  else if constexpr (Op == ImageOp::And) return d & s;
  else return s ^ 0x0F;
}

// The whole groups of a block of rows: `groups` groups on each of `rows`
// rows, one after another `dst_stride` and `src_stride` bytes apart. One call
// does all the rows, so the per-row cost stays out of the vector loops. The
// loops take it by value: through a reference, every byte stored could have
// changed it, and it would be read again at every step.
struct GroupRun {
  std::uint8_t* dst;
  std::ptrdiff_t dst_stride;
  const std::uint8_t* src;
  std::ptrdiff_t src_stride;
  int rows, groups;
};

// One byte at a time. Callers clip.
template <ImageOp Op>
void combine_groups(const GroupRun run) {
  for (int r = 0; r < run.rows; ++r) {
    std::uint8_t* dst = run.dst + r * run.dst_stride;
    const std::uint8_t* src = run.src + r * run.src_stride;
    for (int g = 0; g < run.groups; ++g, dst += group, src += group / 2)
      for (int j = 0; j < group / 2; ++j) {
        dst[j] = apply<Op>(dst[j], src[j] & 0x0F);
        dst[j + group / 2] = apply<Op>(dst[j + group / 2], src[j] >> 4);
      }
  }
}

#if defined(__SSE2__)
template <ImageOp Op>
__m128i apply(__m128i d, __m128i s) {
  if constexpr (Op == ImageOp::Copy) return s;
  else if constexpr (Op == ImageOp::Xor) return _mm_xor_si128(d, s);
  else if constexpr (Op == ImageOp::Or) return _mm_or_si128(d, s);
  else if constexpr (Op == ImageOp::And) return _mm_and_si128(d, s);
  else return _mm_xor_si128(s, _mm_set1_epi8(0x0F));
}

// Sixteen bytes (pixels j and j + 32 of sixteen j) at a time.
template <ImageOp Op>
void combine_groups_sse2(const GroupRun run) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  for (int r = 0; r < run.rows; ++r) {
    std::uint8_t* dst = run.dst + r * run.dst_stride;
    const std::uint8_t* src = run.src + r * run.src_stride;
    for (int g = 0; g < run.groups; ++g, dst += group, src += group / 2)
      for (int half = 0; half < group / 2; half += 16) {
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + half));
        __m128i* lo = reinterpret_cast<__m128i*>(dst + half);
        __m128i* hi = reinterpret_cast<__m128i*>(dst + half + group / 2);
        _mm_storeu_si128(lo, apply<Op>(_mm_loadu_si128(lo), _mm_and_si128(packed, low4)));
        _mm_storeu_si128(hi, apply<Op>(_mm_loadu_si128(hi), _mm_and_si128(_mm_srli_epi16(packed, 4), low4)));
      }
  }
}
#endif

#if PC_IMAGE_ROWS_AVX2
template <ImageOp Op>
__attribute__((target("avx2"))) inline __m256i apply256(__m256i d, __m256i s) {
  if constexpr (Op == ImageOp::Copy) return s;
  else if constexpr (Op == ImageOp::Xor) return _mm256_xor_si256(d, s);
  else if constexpr (Op == ImageOp::Or) return _mm256_or_si256(d, s);
  else if constexpr (Op == ImageOp::And) return _mm256_and_si256(d, s);
  else return _mm256_xor_si256(s, _mm256_set1_epi8(0x0F));
}

// One 32-byte load a group.
template <ImageOp Op>
__attribute__((target("avx2"))) void combine_groups_avx2(const GroupRun run) {
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  for (int r = 0; r < run.rows; ++r) {
    std::uint8_t* dst = run.dst + r * run.dst_stride;
    const std::uint8_t* src = run.src + r * run.src_stride;
    for (int g = 0; g < run.groups; ++g, dst += group, src += group / 2) {
      const __m256i packed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
      __m256i* lo = reinterpret_cast<__m256i*>(dst);
      __m256i* hi = reinterpret_cast<__m256i*>(dst + group / 2);
      _mm256_storeu_si256(lo, apply256<Op>(_mm256_loadu_si256(lo), _mm256_and_si256(packed, low4)));
      _mm256_storeu_si256(hi,
                          apply256<Op>(_mm256_loadu_si256(hi), _mm256_and_si256(_mm256_srli_epi16(packed, 4), low4)));
    }
  }
}
#endif

// Pixels first .. first + count - 1 of the rows of a w wide image, into the
// rectangle `dst`: the whole groups in one run, and one pixel at a time where
// a row cut on the left starts inside a group and where the last, shorter
// group ends. Callers clip.
template <ImageOp Op>
void combine_rows(const Surface& s, const Rect& dst, const std::uint8_t* rows, int w, int first, int first_row) {
  const int end = first + dst.width();
  const int bulk = std::min(end, (first + group - 1) / group * group);
  const int groups = (end - bulk) / group, tail = bulk + groups * group;
  const auto src_row = [&](int y) { return rows + static_cast<std::size_t>(first_row + y - dst.y1) * row_bytes(w); };
  for (int y = dst.y1; y <= dst.y2 && (first < bulk || tail < end); ++y) {
    std::uint8_t* out = s.row(y) + dst.x1;
    const std::uint8_t* row = src_row(y);
    for (int i = first; i < bulk; ++i) {
      const Nibble n = nibble_of(w, i);
      out[i - first] = apply<Op>(out[i - first], n.high ? row[n.byte] >> 4 : row[n.byte] & 0x0F);
    }
    for (int i = tail; i < end; ++i) {
      const Nibble n = nibble_of(w, i);
      out[i - first] = apply<Op>(out[i - first], n.high ? row[n.byte] >> 4 : row[n.byte] & 0x0F);
    }
  }
  const GroupRun run{s.row(dst.y1) + dst.x1 + (bulk - first), s.width, src_row(dst.y1) + bulk / 2, row_bytes(w),
                     dst.height(), groups};
  if (groups == 0) return;
  switch (row_code()) {
#if PC_IMAGE_ROWS_AVX2
    case RowCode::Avx2: combine_groups_avx2<Op>(run); break;
#endif
#if defined(__SSE2__)
    case RowCode::Sse2: combine_groups_sse2<Op>(run); break;
#endif
    default: combine_groups<Op>(run); break;
  }
}

RowCode best_row_code() {
#if PC_IMAGE_ROWS_AVX2
  __builtin_cpu_init();  // this may run before the constructor that sets up the feature test
  if (__builtin_cpu_supports("avx2")) return RowCode::Avx2;
#endif
#if defined(__SSE2__)
  return RowCode::Sse2;
#else
  return RowCode::Portable;
#endif
}

RowCode g_row_code = best_row_code();

}  // namespace

RowCode row_code() { return g_row_code; }

RowCode use_row_code(RowCode code) {
  const RowCode best = best_row_code();
  g_row_code = static_cast<int>(code) <= static_cast<int>(best) ? code : best;
  return g_row_code;
}

std::uint32_t Painter::image_size(int x1, int y1, int x2, int y2) {
  const std::int64_t w = std::abs(std::int64_t{x2} - x1) + 1, h = std::abs(std::int64_t{y2} - y1) + 1;
  const std::int64_t size = 4 * ((w + 7) / 8) * h + 6;
  return size > 65535 ? 0 : static_cast<std::uint32_t>(size);
}

bool Painter::get_image(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const {
  const std::uint32_t size = image_size(x1, y1, x2, y2);
  if (size == 0 || block.size() < size) return false;
  const int left = std::min(x1, x2) + m_view.x1, top = std::min(y1, y2) + m_view.y1;
  const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  block[0] = static_cast<std::uint8_t>(w - 1), block[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  block[2] = static_cast<std::uint8_t>(h - 1), block[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* out = block.data() + header_bytes;
  const Rect bounds = m_surface.bounds();
  for (int r = 0; r < h; ++r, out += row_bytes(w)) {
    const int y = top + r;
    std::memset(out, 0, row_bytes(w));
    if (y < bounds.y1 || y > bounds.y2 || !m_surface.pixels) continue;
    const std::uint8_t* px = m_surface.row(y);
    for (int c = std::max(0, bounds.x1 - left); c < w && left + c <= bounds.x2; ++c) {
      const Nibble n = nibble_of(w, c);
      out[n.byte] |= static_cast<std::uint8_t>((px[left + c] & 0x0F) << (n.high ? 4 : 0));
    }
  }
  return true;
}

bool Painter::put_image(int x, int y, std::span<const std::uint8_t> block, ImageOp op) {
  if (block.size() < header_bytes || !m_surface.pixels) return false;
  const int w = (block[0] | block[1] << 8) + 1, h = (block[2] | block[3] << 8) + 1;
  if (block.size() < header_bytes + static_cast<std::size_t>(row_bytes(w)) * h) return false;
  const Rect clip = clip_rect();
  const Rect whole{x + m_view.x1, y + m_view.y1, x + m_view.x1 + w - 1, y + m_view.y1 + h - 1};
  if (whole.x2 > clip.x2) return false;
  const Rect dst = whole.intersect(clip);
  if (dst.empty()) return false;
  const std::uint8_t* rows = block.data() + header_bytes;
  const int col = dst.x1 - whole.x1, row = dst.y1 - whole.y1;
  switch (op) {
    case ImageOp::Copy: combine_rows<ImageOp::Copy>(m_surface, dst, rows, w, col, row); break;
    case ImageOp::Xor: combine_rows<ImageOp::Xor>(m_surface, dst, rows, w, col, row); break;
    case ImageOp::Or: combine_rows<ImageOp::Or>(m_surface, dst, rows, w, col, row); break;
    case ImageOp::And: combine_rows<ImageOp::And>(m_surface, dst, rows, w, col, row); break;
    case ImageOp::Not: combine_rows<ImageOp::Not>(m_surface, dst, rows, w, col, row); break;
  }
  return true;
}

}  // namespace pc::graph
