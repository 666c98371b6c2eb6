/*
 * Writes the readout as indented JSON by appending to one string in document order, without
 * building a tree. A Json object opens its brace when constructed and stays open until close(), so
 * a nested value must be finished before its parent gets the next field. The helpers for nested
 * parts take the same string and the parent, write the key through it and then the value or null.
 * readout_json calls them from top to bottom, and report_maker joins it with make_readout into a
 * function that can be called later.
 */
#include "host/readout/readout_json.h"

#include <cmath>

#include "host/text/decimal_number.h"
#include "host/text/json_text.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

using platform::SectionKind;

// These names are part of the output's format, and some differ from the enum's:
// series_tuned_series is written as series_lc_in_series. A new kind needs its case here or it
// comes out as "unknown".
const char* kind_name(SectionKind kind) {
  switch (kind) {
    case SectionKind::series_c: return "series_c";
    case SectionKind::series_l: return "series_l";
    case SectionKind::series_tuned_series: return "series_lc_in_series";
    case SectionKind::series_tuned_parallel: return "series_lc_in_parallel";
    case SectionKind::series_line: return "series_line";
    case SectionKind::shunt_c: return "shunt_c";
    case SectionKind::shunt_l: return "shunt_l";
    case SectionKind::shunt_tuned_series: return "shunt_lc_in_series";
    case SectionKind::shunt_tuned_parallel: return "shunt_lc_in_parallel";
    case SectionKind::shunt_stub: return "shunt_stub";
    case SectionKind::transformer: return "transformer";
    case SectionKind::series_r: return "series_r";
    case SectionKind::shunt_r: return "shunt_r";
  }
  return "unknown";
}

// An object written field by field, indented.
class Json {
 public:
  // No destructor closes the object: the brace opened here is matched by the caller's close().
  explicit Json(std::string& out, int depth) : out_(out), depth_(depth) { out_ += "{"; }
  void number(const char* name, double value) {
    key(name);
    // JSON has no NaN or infinity, so an infinite SWR and an undefined one both come out as null.
    if (std::isfinite(value))
      append_shortest_text(out_, value);
    else
      out_ += "null";
  }
  void boolean(const char* name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
  }
  void text(const char* name, const std::string& value) {
    key(name);
    append_json_string(out_, value);
  }
  void null(const char* name) {
    key(name);
    out_ += "null";
  }
  // The caller writes the value: an object or an array.
  void key(const char* name) {
    // The separator goes before a field rather than after it, so the last field leaves no trailing
    // comma.
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_.append(2 * static_cast<std::size_t>(depth_ + 1), ' ');
    append_json_string(out_, name);
    out_ += ": ";
  }
  // The depth for a value nested under a key. An object of depth 0 indents its keys by 2 spaces; a
  // child made with its depth() has keys at 4 and its closing brace at 2, in line with the key it
  // belongs to.
  int depth() const { return depth_ + 1; }
  void close() {
    out_ += "\n";
    out_.append(2 * static_cast<std::size_t>(depth_), ' ');
    out_ += "}";
  }

 private:
  std::string& out_;
  int depth_;
  bool first_ = true;
};

// An array of objects, each written by `each(Json&, item)`.
template <typename List, typename Each>
void array(std::string& out, int depth, const List& list, Each each) {
  out += "[";
  bool first = true;
  for (const auto& item : list) {
    out += first ? "\n" : ",\n";
    first = false;
    out.append(2 * static_cast<std::size_t>(depth + 1), ' ');
    Json object(out, depth + 1);
    each(object, item);
    object.close();
  }
  // An empty list stays on one line as []; otherwise the closing bracket goes on its own line,
  // level with the key.
  if (!first) {
    out += "\n";
    out.append(2 * static_cast<std::size_t>(depth), ' ');
  }
  out += "]";
}

void figures(std::string& out, Json& parent, const char* name, const Figures& f) {
  parent.key(name);
  Json o(out, parent.depth());
  o.number("r_ohm", f.z_ohm.real());
  o.number("x_ohm", f.z_ohm.imag());
  o.number("swr", f.swr);
  o.number("return_loss_db", f.return_loss_db);
  o.number("reflection", f.gamma);
  o.number("mismatch_loss_db", f.mismatch_loss_db);
  o.close();
}

void bandwidth(std::string& out, Json& parent, const char* name, const Bandwidth& b) {
  parent.key(name);
  // When the limit is not reached the edges were left at 0, so null is written rather than a width
  // of 0.
  if (!b.reached) {
    out += "null";
    return;
  }
  Json o(out, parent.depth());
  o.number("low_hz", b.low_hz);
  o.number("high_hz", b.high_hz);
  o.number("width_hz", b.high_hz - b.low_hz);
  o.boolean("low_at_sweep_end", b.low_open);
  o.boolean("high_at_sweep_end", b.high_open);
  o.close();
}

void band(std::string& out, Json& parent, const char* name, const std::optional<BandFigures>& b) {
  parent.key(name);
  if (!b) {
    out += "null";
    return;
  }
  Json o(out, parent.depth());
  o.number("lowest_swr", b->lowest_swr);
  o.number("lowest_swr_hz", b->lowest_swr_hz);
  bandwidth(out, o, "swr_1_5", b->swr_1_5);
  bandwidth(out, o, "swr_2", b->swr_2);
  o.close();
}

// A value the calculator stored, as its shortest decimal: 3.683 uH, not
// the float's 3.6830000877.
double as_given(float value) {
  // Should the text not read back as a number, the float is widened as it is.
  const auto decimal = read_decimal(shortest_text(value));
  return decimal ? *decimal : double(value);
}

const char* part_name(char part) {
  switch (part) {
    case 'C': return "capacitor";
    case 'L': return "coil";
    case 'R': return "resistor";
    default: return "line";
  }
}

}  // namespace

std::string readout_json(const Readout& r) {
  std::string out;
  Json top(out, 0);
  top.text("program", "smithcalc readout");
  top.number("normalising_ohm", r.normalising_ohm);
  top.text("model", r.settings.lossy ? "lossy" : "ideal");
  top.number("power_w", r.settings.power_w);
  top.number("coil_q", r.settings.losses.coil_q);
  top.number("capacitor_q", r.settings.losses.cap_q);
  if (const auto& cable = r.settings.losses.cable) {
    top.key("cable");
    Json c(out, top.depth());
    c.text("name", cable->name);
    c.number("z0_ohm", cable->z0_ohm);
    c.number("velocity_factor", cable->velocity_factor);
    // The loss is taken per metre at 10 MHz, then scaled to 100 m to match the field's name.
    c.number("loss_db_per_100m_at_10mhz", cable->loss_db_per_m(10e6) * 100);
    c.close();
  } else {
    top.null("cable");
  }
  top.boolean("reviewing", r.reviewing);
  top.key("sections");
  array(out, top.depth(), r.sections, [&](Json& o, const platform::SectionNote& s) {
    o.text("kind", kind_name(s.kind));
    const auto uses = [&](char part) { return section_uses(s.kind, part); };
    if (uses('C')) o.number("c_farad", as_given(s.c_pf) * 1e-12);
    if (uses('L')) o.number("l_henry", as_given(s.l_uh) * 1e-6);
    if (uses('R')) o.number("r_ohm", as_given(s.r_ohm));
    if (uses('T')) {
      o.number("line_z0_ohm", as_given(s.line_z0_ohm));
      o.number("line_velocity_factor", as_given(s.line_vf));
      o.number("line_length_m", as_given(s.line_len_cm) / 100);
    }
    if (s.kind == SectionKind::shunt_stub) o.boolean("stub_shorted", s.shorted_stub);
    if (s.kind == SectionKind::transformer)
      o.number("transform_ratio", as_given(s.transform_ratio));
  });
  top.key("points");
  array(out, top.depth(), r.points, [&](Json& o, const PointRow& p) {
    o.number("point", p.point);
    o.number("frequency_hz", p.freq_hz);
    figures(out, o, "before", p.before);
    figures(out, o, "after", p.after);
    o.number("input_w", p.stress.input_w);
    o.number("load_w", p.stress.load_w);
    o.number("loss_w", p.stress.loss_w);
    o.number("loss_db", p.stress.loss_db);
    o.key("parts");
    array(out, o.depth(), p.stress.parts, [&](Json& q, const PartStress& s) {
      // Sections count from 0 inside and from 1 in the output, as in the table's part lines.
      q.number("section", static_cast<double>(s.section + 1));
      q.text("part", part_name(s.part));
      q.number("peak_v", s.peak_volts);
      q.number("rms_a", s.rms_amps);
      q.number("loss_w", s.loss_w);
      // The SWRs at the line's two ends are left out when the one at the load end is not above 0;
      // a NaN fails the test too.
      if (s.part == 'T' && s.swr_load_end > 0) {
        q.number("swr_load_end", s.swr_load_end);
        q.number("swr_transmitter_end", s.swr_input_end);
      }
    });
  });
  top.key("band");
  Json b(out, top.depth());
  b.number("low_hz", r.band_low_hz);
  b.number("high_hz", r.band_high_hz);
  b.text("from", r.band_given ? "--band" : "table");
  b.text("over", r.measured ? "measurement" : "table");
  b.number("points", static_cast<double>(r.band_points));
  band(out, b, "before", r.before);
  band(out, b, "after", r.after);
  b.close();
  top.close();
  out += "\n";
  return out;
}

// The settings are moved into the returned function, which owns them and can outlive this call.
// The readout is worked out afresh for each design it is given.
ReadoutText report_maker(AnalysisSettings settings) {
  return [settings = std::move(settings)](const DesignRecord& design, double ohm) {
    const auto readout = make_readout(design, ohm, settings);
    return readout ? readout_json(*readout) : std::string();
  };
}

}  // namespace host
