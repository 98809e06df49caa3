// The graphics library's state.
#pragma once

namespace pc::graph {

struct State {};

}  // namespace pc::graph
