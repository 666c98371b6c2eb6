#include "host/design/parts_list.h"

#include "host/text/shortest_text.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

std::string pf(const SectionNote& s) { return shortest_text(s.c_pf) + " pF"; }
std::string uh(const SectionNote& s) { return shortest_text(s.l_uh) + " uH"; }
std::string ohm(float value) { return shortest_text(value) + " ohm"; }
std::string pair(const SectionNote& s, const char* how) {
  return std::string("tuned circuit, L and C in ") + how + ": L " + uh(s) + ", C " + pf(s);
}
std::string line(const SectionNote& s) {
  return shortest_text(s.line_len_cm) + " cm, " + ohm(s.line_z0_ohm) + ", velocity factor " +
         shortest_text(s.line_vf);
}

// The ratio R and X are multiplied by, as the user typed it: "4:1 up" for
// 4, "6:1 down" for a sixth (its reciprocal, rounded as the calculator
// stored the typed ratio); the stored ratio itself where the reciprocal
// does not give it back.
std::string transformer(float ratio) {
  if (!(ratio < 1 && ratio > -1) || ratio == 0) return shortest_text(ratio) + ":1 up";
  const auto typed = static_cast<float>(1 / double(ratio));
  std::string words = shortest_text(typed) + ":1 down";
  if (static_cast<float>(1 / double(typed)) != ratio)
    words += " (R and X times " + shortest_text(ratio) + ")";
  return words;
}

}  // namespace

std::string part_words(const SectionNote& s) {
  switch (s.kind) {
    case SectionKind::series_c: return "series C " + pf(s);
    case SectionKind::series_l: return "series L " + uh(s);
    case SectionKind::series_tuned_series: return "series " + pair(s, "series");
    case SectionKind::series_tuned_parallel: return "series " + pair(s, "parallel");
    case SectionKind::series_line: return "line " + line(s);
    case SectionKind::shunt_c: return "shunt C " + pf(s);
    case SectionKind::shunt_l: return "shunt L " + uh(s);
    case SectionKind::shunt_tuned_series: return "shunt " + pair(s, "series");
    case SectionKind::shunt_tuned_parallel: return "shunt " + pair(s, "parallel");
    case SectionKind::shunt_stub:
      return (s.shorted_stub ? "shorted stub " : "open stub ") + line(s);
    case SectionKind::transformer: return "transformer " + transformer(s.transform_ratio);
    case SectionKind::series_r: return "series R " + ohm(s.r_ohm);
    case SectionKind::shunt_r: return "shunt R " + ohm(s.r_ohm);
  }
  return "an unknown section";
}

}  // namespace host
