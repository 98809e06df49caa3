// Screen images: their size, capture and drawing back.
//
// Block layout, in a block of image_size() bytes:
//   bytes 0-1  width - 1, little-endian
//   bytes 2-3  height - 1, little-endian
//   then the rows, top first, each (width + 1) / 2 bytes: two pixels a byte,
//   the left one in the high four bits, a last odd pixel in the high four bits
//   of the row's last byte.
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

int row_bytes(int width) { return (width + 1) / 2; }

template <ImageOp Op>
std::uint8_t apply(std::uint8_t d, std::uint8_t s) {
  if constexpr (Op == ImageOp::Copy) return s;
  else if constexpr (Op == ImageOp::Xor) return d ^ s;
  else if constexpr (Op == ImageOp::Or) return d | s;
  else if constexpr (Op == ImageOp::And) return d & s;
  else return s ^ 0x0F;
}

// Pixels [i, n) of a row whose pixel 0 is the high half of src[0].
template <ImageOp Op>
void combine_tail(std::uint8_t* dst, const std::uint8_t* src, int i, int n) {
  for (; i + 2 <= n; i += 2) {
    const std::uint8_t b = src[i / 2];
    dst[i] = apply<Op>(dst[i], b >> 4);
    dst[i + 1] = apply<Op>(dst[i + 1], b & 0x0F);
  }
  if (i < n) dst[i] = apply<Op>(dst[i], src[i / 2] >> 4);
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

// Sixteen packed bytes become 32 pixels: the high and the low halves,
// interleaved back into their order.
template <ImageOp Op>
int combine_sse2(std::uint8_t* dst, const std::uint8_t* src, int n) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i / 2));
    const __m128i hi = _mm_and_si128(_mm_srli_epi16(packed, 4), low4);
    const __m128i lo = _mm_and_si128(packed, low4);
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, apply<Op>(_mm_loadu_si128(d), _mm_unpacklo_epi8(hi, lo)));
    _mm_storeu_si128(d + 1, apply<Op>(_mm_loadu_si128(d + 1), _mm_unpackhi_epi8(hi, lo)));
  }
  return i;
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

// As combine_sse2, 64 pixels at a time. The unpacks work within 128-bit
// lanes, so the packed quadwords are put in the order 0, 2, 1, 3 first.
template <ImageOp Op>
__attribute__((target("avx2"))) int combine_avx2(std::uint8_t* dst, const std::uint8_t* src, int n) {
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  int i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m256i packed = _mm256_permute4x64_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i / 2)), 0xD8);
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(packed, 4), low4);
    const __m256i lo = _mm256_and_si256(packed, low4);
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(d, apply256<Op>(_mm256_loadu_si256(d), _mm256_unpacklo_epi8(hi, lo)));
    _mm256_storeu_si256(d + 1, apply256<Op>(_mm256_loadu_si256(d + 1), _mm256_unpackhi_epi8(hi, lo)));
  }
  return i;
}
#endif

// Combines `n` pixels of a packed row, starting at pixel `first`, into `dst`.
// Callers clip.
template <ImageOp Op>
void combine_row(std::uint8_t* dst, const std::uint8_t* src, int first, int n, RowCode code) {
  if (n <= 0) return;
  if (first & 1) {  // a row cut on the left can start in the low half of a byte
    *dst = apply<Op>(*dst, src[first / 2] & 0x0F);
    ++dst, ++first, --n;
  }
  src += first / 2;
  int i = 0;
#if PC_IMAGE_ROWS_AVX2
  if (code == RowCode::Avx2) i = combine_avx2<Op>(dst, src, n);
#endif
#if defined(__SSE2__)
  if (code != RowCode::Portable) i += combine_sse2<Op>(dst + i, src + i / 2, n - i);
#endif
  combine_tail<Op>(dst, src, i, n);
}

template <ImageOp Op>
void combine_rows(const Surface& s, const Rect& dst, const std::uint8_t* rows, int stride, int first_col,
                  int first_row) {
  const RowCode code = row_code();
  for (int y = dst.y1; y <= dst.y2; ++y)
    combine_row<Op>(s.row(y) + dst.x1, rows + static_cast<std::size_t>(first_row + y - dst.y1) * stride,
                    first_col, dst.width(), code);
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
    for (int c = std::max(0, bounds.x1 - left); c < w && left + c <= bounds.x2; ++c)
      out[c / 2] |= static_cast<std::uint8_t>((px[left + c] & 0x0F) << (c & 1 ? 0 : 4));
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
  const int stride = row_bytes(w), col = dst.x1 - whole.x1, row = dst.y1 - whole.y1;
  switch (op) {
    case ImageOp::Copy: combine_rows<ImageOp::Copy>(m_surface, dst, rows, stride, col, row); break;
    case ImageOp::Xor: combine_rows<ImageOp::Xor>(m_surface, dst, rows, stride, col, row); break;
    case ImageOp::Or: combine_rows<ImageOp::Or>(m_surface, dst, rows, stride, col, row); break;
    case ImageOp::And: combine_rows<ImageOp::And>(m_surface, dst, rows, stride, col, row); break;
    case ImageOp::Not: combine_rows<ImageOp::Not>(m_surface, dst, rows, stride, col, row); break;
  }
  return true;
}

}  // namespace pc::graph
