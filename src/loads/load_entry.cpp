#include "loads/load_entry.h"

#include <string>

#include "loads/result_table.h"
#include "services/design_notes.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

namespace smith {
namespace {

struct DemoPoint {
  float freq_mhz;
  float r_ohm;
  float x_ohm;
};

// A 10 metre long vertical measured at 15 frequencies.
constexpr DemoPoint demo_points[15] = {
    {1.6f, 2, -800}, {1.8f, 3, -550},  {2.0f, 4, -480}, {2.5f, 5, -350},  {3.0f, 6, -300},
    {4.0f, 8, -180}, {5.0f, 13, -110}, {7.0f, 43, 30},  {8.0f, 105, 110}, {10, 370, 180},
    {16, 35, -100},  {18, 20, -35},    {24, 184, -70},  {27, 42.5f, -69}, {30, 26, -24},
};

// Present and candidate impedance start equal: a new design begins.
void load_point(int i, float freq_mhz, float r_ohm, float x_ohm) {
  state.freq[i] = freq_mhz;
  state.load_r[i] = r_ohm;
  state.load_x[i] = x_ohm;
  state.new_r[i] = state.load_r[i];
  state.new_x[i] = state.load_x[i];
}

void load_demo_points() {
  state.point_count = state.demo_point_count;
  for_each_point([](int i) {
    const DemoPoint& row = demo_points[i - 1];
    load_point(i, row.freq_mhz, row.r_ohm, row.x_ohm);
  });
}

// The count is kept as typed: 2.5 asks for, and later covers, points 1 and 2.
// Counts outside 1 to 15, and texts, ask again; Return alone loads the demo.
bool ask_point_count() {
  std::string answer;
  for (;;) {
    clear_screen();
    print_line("<Rtn>=demo 10 meter long vertical.");
    print_text("How many frequencies (max 15)");
    input_text(answer);
    state.point_count = static_cast<float>(text_to_number(answer));
    if (answer.empty()) return false;
    if (state.point_count >= 1 && state.point_count <= 15) return true;
  }
}

void ask_points() {
  for_each_point([](int i) {
    print_text("Frequency ");
    print_number(state.point_index);
    print_text(" in MHz ");
    input_number(state.freq[i]);
    print_line("");
    print_text("Real part of load at ");
    print_number(state.freq[i]);
    print_text(" MHz");
    input_number(state.load_r[i]);
    print_line("");
    print_text("Reactive (J-part) of load ");
    input_number(state.load_x[i]);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = state.load_x[i];
    print_line("");
  });
}

}  // namespace

void enter_loads() {
  if (ask_point_count()) {
    ask_points();
  } else {
    load_demo_points();
  }
  tell_loads_entered();
  review_results();
}

}  // namespace smith
