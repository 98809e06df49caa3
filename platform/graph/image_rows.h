// Which instructions put_image() unpacks its rows with: plain C++, SSE2 (on
// every x86-64) or AVX2 (when the processor has it, found at start-up). Every
// choice gives the same pixels; tests pick each one in turn to check that.
#pragma once

namespace pc::graph {

enum class RowCode { Portable, Sse2, Avx2 };

RowCode row_code();
// Uses `code`, or the best one the processor has when it lacks `code`;
// returns the one now in use.
RowCode use_row_code(RowCode code);

}  // namespace pc::graph
