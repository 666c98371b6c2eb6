// The one record of the calculator: service registers and application data.
//
// Every numeric field is a single-precision float, also counts, flags and key
// codes. Expressions are worked out in double and rounded when stored, so
// write `float r = double(a) * b;`, never `float r = a * b;` (float * float
// would round every partial result to single).
#pragma once

#include <string>

namespace smith {

inline constexpr int point_slots = 16;  // indices 0..15; points live in 1..15
inline constexpr int section_slots = 16;

struct ProgramState {
  // Service registers.
  float h_res = 0;
  float v_res = 0;
  float h_pos = 0;
  float v_pos = 0;
  std::string text_reg;
  float num_reg = 0;
  float width_reg = 0;
  float option_reg = 0;
  std::string key_text;
  float key_code = 0;

  // Per-point data, MHz and ohm.
  float freq[point_slots] = {};
  float load_r[point_slots] = {};
  float load_x[point_slots] = {};
  float new_r[point_slots] = {};
  float new_x[point_slots] = {};
  float point_count = 0;
  float point_index = 0;

  // Chart settings.
  float chart_z0 = 0;
  std::string chart_z0_text;
  float vswr_value = 0;
  std::string vswr_text;
  float printer_on = 0;

  // Components entered or computed last.
  float last_l_uh = 0;
  float last_c_pf = 0;
  float last_r_ohm = 0;
  float section_choice = 0;
  std::string section_names[section_slots];

  float pi_value = 0;
  float correction_factor = 0;
  float aspect_factor = 0;

  // Line section being added.
  float line_z0 = 0;
  float line_vf = 0;
  float line_len = 0;

  float demo_point_count = 0;
};

extern ProgramState state;

// Index of a point loop counter; loops never run past 15, so this is safe.
inline int slot(float index) { return static_cast<int>(index); }

}  // namespace smith
