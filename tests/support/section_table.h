// The thirteen matching sections as the section menu offers them, for every
// test that picks, names or runs one. Header only, so that benchmarks use
// it too.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "sections/line_sections.h"
#include "sections/series_sections.h"
#include "sections/shunt_sections.h"
#include "sections/transformer.h"

namespace testing_support {

struct SectionEntry {
  char choice;  // its key in the section menu
  void (*operation)();
  const char* name;       // the operation's name without "add_"
  const char* menu_line;  // its line of the menu, and the title of its result table
  const char* heading;    // what it writes after the menu's "Choice (A-N) "
  const char* answers;    // key notation that answers its questions
};

inline constexpr SectionEntry section_table[] = {
    {'A', smith::add_series_capacitor, "series_capacitor", "A. series C", "Add series capacitor",
     "100\n"},
    {'B', smith::add_series_inductor, "series_inductor", "B. series L", "Add series inductor",
     "1\n"},
    {'C', smith::add_series_tuned_series, "series_tuned_series", "C. series tuned (series L-C)",
     "Add series tuned (series L-C)", "100\n1\n"},
    {'D', smith::add_series_tuned_parallel, "series_tuned_parallel",
     "D. series tuned (parallel L-C)", "Add series tuned (parallel L-C)", "100\n1\n"},
    {'E', smith::add_series_line, "series_line", "E. series transmission line",
     "Add series transmission line", "50\n.66\n100\n"},
    {'F', smith::add_shunt_capacitor, "shunt_capacitor", "F. shunt C", "Add shunt capacitor",
     "100\n"},
    {'G', smith::add_shunt_inductor, "shunt_inductor", "G. shunt L", "Add shunt inductor", "1\n"},
    {'H', smith::add_shunt_tuned_series, "shunt_tuned_series", "H. shunt tuned (series L-C)",
     "Add shunt tuned (series L-C)", "100\n1\n"},
    {'I', smith::add_shunt_tuned_parallel, "shunt_tuned_parallel", "I. shunt tuned (parallel L-C)",
     "Add shunt tuned (parallel L-C)", "100\n1\n"},
    {'J', smith::add_shunt_stub, "shunt_stub", "J. shunt transmission line",
     "Add shunt transmission line", "50\n.66\n100\nO\n"},
    {'K', smith::add_transformer, "transformer", "K. transformer", "Add transformer", "U\n4\n"},
    {'L', smith::add_series_resistor, "series_resistor", "L. series R", "Add series resistor",
     "22\n"},
    {'M', smith::add_shunt_resistor, "shunt_resistor", "M. shunt R", "Add shunt resistor", "22\n"},
};
static_assert(std::size(section_table) == 13);

// The entry of a section; every section has one.
inline const SectionEntry& section_of(void (*operation)()) {
  for (const SectionEntry& entry : section_table)
    if (entry.operation == operation) return entry;
  return section_table[0];
}

// `choice` from A to M.
inline const SectionEntry& section_of(char choice) {
  return section_table[static_cast<std::size_t>(choice - 'A')];
}

// The first line a section writes when chosen from the menu.
inline std::string heading_line(void (*operation)()) {
  return std::string("Choice (A-N) ") + section_of(operation).heading;
}

}  // namespace testing_support
