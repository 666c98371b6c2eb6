// The loop over the points.
#pragma once

#include "state/program_state.h"

namespace smith {

// Runs step(i) for i = 1, 2, ... while i does not exceed point_count, which
// is read once at the start and need not be whole. point_index is the
// counter, as in every loop over the points; the arrays end at slot 15.
template <typename Step>
void for_each_point(Step step) {
  const float count = state.point_count;
  for (state.point_index = 1; state.point_index <= count && state.point_index < point_slots;
       state.point_index = state.point_index + 1) {
    step(slot(state.point_index));
  }
}

}  // namespace smith
