#include "host/match/match_finder.h"

#include <algorithm>
#include <cmath>

#include "host/match/l_networks.h"
#include "host/match/nelder_mead.h"
#include "host/network/part_stress.h"
#include "host/network/reflection.h"
#include "host/network/section_model.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

constexpr double pi = calculator_pi;
const Complex j(0, 1);

// A part while the finder works on it: its kind, and its one value in the
// calculator's units (pF, uH, cm of line, the ratio R and X are multiplied
// by), in double.
struct Part {
  SectionKind kind;
  double value;
  bool shorted = false;  // a shorted stub, else open
};

struct Candidate {
  Topology topology;
  std::vector<Part> parts;  // load first
};

// A point of the band: its frequency and the impedance the kept sections
// leave there.
struct Point {
  double f;
  Complex z;
};

bool has_value(const Part& p) { return p.kind != SectionKind::transformer; }
bool is_capacitor(const Part& p) {
  return p.kind == SectionKind::series_c || p.kind == SectionKind::shunt_c;
}
bool is_coil(const Part& p) {
  return p.kind == SectionKind::series_l || p.kind == SectionKind::shunt_l;
}

double line_radians(double cm, double f, const MatchCable& cable) {
  return f / (39.37 * cable.velocity_factor) * 1.2 * (cm / 2.54) * pi / 180;
}
double line_cm(double radians, double f, const MatchCable& cable) {
  return radians * 180 / pi / 1.2 / f * 39.37 * cable.velocity_factor * 2.54;
}

Complex shunt(Complex z, Complex y) { return 1.0 / (1.0 / z + y); }

// The part's effect in double, with the calculator's constants: what the
// search works with (the figures come from the section model itself).
Complex apply(const Part& p, double f, Complex z, const MatchCable& cable) {
  switch (p.kind) {
    case SectionKind::series_c: return z - j * (1e6 / (f * p.value * pi * 2));
    case SectionKind::series_l: return z + j * (f * 2 * pi * p.value);
    case SectionKind::shunt_c: return shunt(z, j * (f * 2 * pi * p.value * 1e-6));
    case SectionKind::shunt_l: return shunt(z, -j / (f * 2 * pi * p.value));
    case SectionKind::series_line: {
      const double z0 = cable.z0_ohm;
      const double t = std::tan(line_radians(p.value, f, cable));
      return z0 * (z + j * z0 * t) / (z0 + j * z * t);
    }
    case SectionKind::shunt_stub: {
      const double t = line_radians(p.value, f, cable) + (p.shorted ? 0 : 90 * pi / 180);
      return shunt(z, -j / (std::tan(t) * cable.z0_ohm));
    }
    case SectionKind::transformer: return z * p.value;
    default: break;
  }
  return {NAN, NAN};
}

double reflection_squared(Complex z, double r0) {
  const double n = std::norm(z + r0);
  const double v = std::norm(z - r0) / n;
  return std::isfinite(v) ? v : 1;
}

double swr_of_reflection_squared(double g2) {
  const double g = std::sqrt(g2);
  return g < 1 ? (1 + g) / (1 - g) : INFINITY;
}

// The worst |reflection|^2 of the candidate over the points.
double worst_reflection(const Candidate& c, const std::vector<Point>& points, double r0,
                        const MatchCable& cable) {
  double worst = 0;
  for (const Point& point : points) {
    Complex z = point.z;
    for (const Part& p : c.parts) z = apply(p, point.f, z, cable);
    worst = std::max(worst, reflection_squared(z, r0));
  }
  return worst;
}

// The range a part's value is searched in: parts nobody builds, and lines
// longer than a wavelength at the band's top, are left out.
bool buildable(const Part& p, double top_f, const MatchCable& cable) {
  switch (p.kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: return p.value >= 0.1 && p.value <= 1e6;
    case SectionKind::series_l:
    case SectionKind::shunt_l: return p.value >= 1e-3 && p.value <= 1e4;
    case SectionKind::series_line:
    case SectionKind::shunt_stub:
      return p.value >= 0.5 && line_radians(p.value, top_f, cable) <= 2 * pi;
    default: return true;
  }
}

class Search {
 public:
  Search(const std::vector<Point>& points, double r0, const MatchCable& cable)
      : points_(points), r0_(r0), cable_(cable) {
    for (const Point& p : points) top_f_ = std::max(top_f_, p.f);
    // The search looks at some 25 points of a long band first (its ends
    // among them), and at all of them to finish.
    const std::size_t step = std::max<std::size_t>(1, points.size() / 24);
    for (std::size_t k = 0; k < points.size(); k += step) coarse_.push_back(points[k]);
    if (!points.empty() && (points.size() - 1) % step != 0) coarse_.push_back(points.back());
  }

  double worst(const Candidate& c) const { return worst_reflection(c, points_, r0_, cable_); }

  // The free parts (`free[k]`) chosen for the lowest worst reflection:
  // `budget` evaluations over the coarse points, then a quarter of it over
  // all (none: the coarse points decide).
  void optimise(Candidate& c, const std::vector<bool>& free, std::size_t budget,
                bool finish = true) const {
    std::vector<std::size_t> index;
    std::vector<double> start;
    for (std::size_t k = 0; k < c.parts.size(); ++k) {
      if (!free[k] || !has_value(c.parts[k])) continue;
      index.push_back(k);
      start.push_back(std::log(c.parts[k].value));
    }
    if (index.empty()) return;
    Candidate trial = c;
    auto objective = [&](const std::vector<Point>& over) {
      return [&trial, &index, &over, this](const std::vector<double>& x) {
        for (std::size_t k = 0; k < index.size(); ++k) {
          Part& p = trial.parts[index[k]];
          p.value = std::exp(x[k]);
          if (!buildable(p, top_f_, cable_)) return double(INFINITY);
        }
        return worst_reflection(trial, over, r0_, cable_);
      };
    };
    NelderMeadOptions options;
    options.max_evaluations = budget;
    options.min_size = 1e-7;
    std::vector<double> x = start;
    const bool coarse = coarse_.size() < points_.size();
    if (coarse) x = nelder_mead(objective(coarse_), x, options).point;
    options.initial_step = 0.02;
    if (coarse) options.max_evaluations = std::max<std::size_t>(budget / 4, 60);
    const Minimum best =
        coarse && !finish ? Minimum{x, 0, 0} : nelder_mead(objective(points_), x, options);
    if (!std::isfinite(best.value)) return;
    for (std::size_t k = 0; k < index.size(); ++k)
      c.parts[index[k]].value = std::exp(best.point[k]);
  }

  // Each part onto its series or grid, the coarsest first: of the two
  // neighbours the one that, with the parts still free chosen again around
  // it, matches best.
  void round(Candidate& c, PartSeries series) const {
    if (series == PartSeries::exact) return;
    std::vector<bool> free(c.parts.size(), true);
    std::vector<std::size_t> order;
    for (const int pass : {0, 1})
      for (std::size_t k = 0; k < c.parts.size(); ++k) {
        if (!has_value(c.parts[k])) {
          free[k] = false;
          continue;
        }
        if (is_capacitor(c.parts[k]) == (pass == 0)) order.push_back(k);
      }
    for (const std::size_t k : order) {
      const Part& p = c.parts[k];
      const Neighbours n = is_capacitor(p) ? series_neighbours(p.value, series)
                           : is_coil(p)    ? grid_neighbours(p.value, coil_step_uh)
                                           : grid_neighbours(p.value, line_step_cm);
      free[k] = false;
      Candidate best = c;
      double best_worst = INFINITY;
      for (const double value : {n.below, n.above}) {
        Candidate trial = c;
        trial.parts[k].value = value;
        optimise(trial, free, 80, false);
        const double w = worst(trial);
        if (w < best_worst) best_worst = w, best = trial;
        if (n.below == n.above) break;
      }
      c = best;
    }
  }

 private:
  const std::vector<Point>& points_;
  std::vector<Point> coarse_;
  double r0_;
  const MatchCable& cable_;
  double top_f_ = 0;
};

// The series part of reactance x and the shunt part of susceptance b at
// f, or nothing where the value is (practically) zero.
void add_series(std::vector<Part>& parts, double x, double f, double r0) {
  if (!(std::fabs(x) > 1e-9 * r0)) return;
  if (x > 0)
    parts.push_back({SectionKind::series_l, x / (f * 2 * pi)});
  else
    parts.push_back({SectionKind::series_c, -1e6 / (f * pi * 2 * x)});
}
void add_shunt(std::vector<Part>& parts, double b, double f, double r0) {
  if (!(std::fabs(b) > 1e-9 / r0)) return;
  if (b > 0)
    parts.push_back({SectionKind::shunt_c, b / (f * 2 * pi * 1e-6)});
  else
    parts.push_back({SectionKind::shunt_l, -1 / (b * f * 2 * pi)});
}

std::vector<Candidate> l_candidates(Complex z, double f, double r0) {
  std::vector<Candidate> found;
  for (const LNetwork& n : l_networks(z, r0)) {
    Candidate c{n.shunt_at_load ? Topology::l_shunt_first : Topology::l_series_first, {}};
    if (n.shunt_at_load) {
      add_shunt(c.parts, n.shunt_siemens, f, r0);
      add_series(c.parts, n.series_ohm, f, r0);
    } else {
      add_series(c.parts, n.series_ohm, f, r0);
      add_shunt(c.parts, n.shunt_siemens, f, r0);
    }
    if (!c.parts.empty()) found.push_back(c);
  }
  return found;
}

// The stub on the cable: the shortest series line where the conductance
// is the reference's, then the shortest stub (open or shorted) that takes
// the susceptance away; of the two places in each half wave, the pair
// that is shortest together.
std::vector<Candidate> stub_candidates(Complex z, double f, double r0, const MatchCable& cable) {
  auto conductance_off = [&](double radians) {
    const Part line{SectionKind::series_line, line_cm(radians, f, cable)};
    return (1.0 / apply(line, f, z, cable)).real() * r0 - 1;
  };
  std::optional<Candidate> best;
  double best_length = INFINITY;
  constexpr int steps = 720;
  double a = 0, fa = conductance_off(0);
  for (int k = 1; k <= steps; ++k) {
    const double b = pi * k / steps;
    const double fb = conductance_off(b);
    if (std::isfinite(fa) && std::isfinite(fb) && (fa == 0 || (fa < 0) != (fb < 0))) {
      double lo = a, hi = b, flo = fa;
      for (int n = 0; n < 60; ++n) {
        const double mid = (lo + hi) / 2;
        const double fm = conductance_off(mid);
        if ((fm < 0) == (flo < 0))
          lo = mid, flo = fm;
        else
          hi = mid;
      }
      const double radians = (lo + hi) / 2;
      Candidate c{Topology::stub, {}};
      if (radians * 180 / pi > 1e-6)
        c.parts.push_back({SectionKind::series_line, line_cm(radians, f, cable)});
      Complex zl = z;
      for (const Part& p : c.parts) zl = apply(p, f, zl, cable);
      const double susceptance = (1.0 / zl).imag();
      if (std::fabs(susceptance) > 1e-9 / r0) {
        // Shorted: Zc tan t = 1/B; open: -Zc cot t = 1/B.
        const double x = 1 / susceptance / cable.z0_ohm;
        double shorted = std::atan(x), open = std::atan(-1 / x);
        if (shorted < 0) shorted += pi;
        if (open < 0) open += pi;
        const bool use_short = shorted < open;
        c.parts.push_back(
            {SectionKind::shunt_stub, line_cm(use_short ? shorted : open, f, cable), use_short});
      }
      double length = 0;
      for (const Part& p : c.parts) length += p.value;
      if (!c.parts.empty() && length < best_length) best_length = length, best = c;
    }
    a = b, fa = fb;
  }
  if (!best) return {};
  return {*best};
}

constexpr double transformer_ratios[] = {4, 9, 16, 49, 64};

// A transformer of a ratio hams buy, then the one series or shunt part
// that cancels what reactance is left, where that reaches SWR 1.1.
std::vector<Candidate> transformer_candidates(Complex z, double f, double r0) {
  std::vector<Candidate> found;
  for (const double typed : transformer_ratios) {
    for (const bool up : {true, false}) {
      // The ratio as the calculator stores it: the reciprocal for step down.
      const double ratio = up ? typed : double(static_cast<float>(1 / double(float(typed))));
      const Complex zt = z * ratio;
      const Complex series_end(zt.real(), 0);
      const Complex shunt_end(1 / (1.0 / zt).real(), 0);
      const bool series = reflection_squared(series_end, r0) <= reflection_squared(shunt_end, r0);
      const double swr =
          swr_of_reflection_squared(reflection_squared(series ? series_end : shunt_end, r0));
      if (!(swr <= 1.1)) continue;
      Candidate c{Topology::transformer, {{SectionKind::transformer, ratio}}};
      if (series)
        add_series(c.parts, -zt.imag(), f, r0);
      else
        add_shunt(c.parts, -(1.0 / zt).imag(), f, r0);
      found.push_back(c);
    }
  }
  return found;
}

// Pi and T networks as two L networks back to back through a resistance
// below both ends (pi) or above both (T), for a few loaded Qs.
std::vector<Candidate> pi_and_tee_candidates(Complex z, double f, double r0) {
  std::vector<Candidate> found;
  const Complex y = 1.0 / z;
  if (!(y.real() > 0) || !(z.real() > 0)) return found;
  for (const double q : {1.0, 3.0}) {
    const double low = std::min(1 / y.real(), r0) / (1 + q * q);
    for (const LNetwork& first : l_networks(z, low)) {
      if (!first.shunt_at_load) continue;
      for (const LNetwork& second : l_networks(Complex(low, 0), r0)) {
        if (second.shunt_at_load) continue;
        Candidate c{Topology::pi, {}};
        add_shunt(c.parts, first.shunt_siemens, f, r0);
        add_series(c.parts, first.series_ohm + second.series_ohm, f, r0);
        add_shunt(c.parts, second.shunt_siemens, f, r0);
        if (c.parts.size() == 3) found.push_back(c);
      }
    }
    const double high = std::max(z.real(), r0) * (1 + q * q);
    for (const LNetwork& first : l_networks(z, high)) {
      if (first.shunt_at_load) continue;
      for (const LNetwork& second : l_networks(Complex(high, 0), r0)) {
        if (!second.shunt_at_load) continue;
        Candidate c{Topology::tee, {}};
        add_series(c.parts, first.series_ohm, f, r0);
        add_shunt(c.parts, first.shunt_siemens + second.shunt_siemens, f, r0);
        add_series(c.parts, second.series_ohm, f, r0);
        if (c.parts.size() == 3) found.push_back(c);
      }
    }
  }
  return found;
}

SectionNote note_of(const Part& p, const MatchCable& cable) {
  SectionNote note;
  note.kind = p.kind;
  const auto v = static_cast<float>(p.value);
  switch (p.kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: note.c_pf = v; break;
    case SectionKind::series_l:
    case SectionKind::shunt_l: note.l_uh = v; break;
    case SectionKind::series_line:
    case SectionKind::shunt_stub:
      note.line_z0_ohm = static_cast<float>(cable.z0_ohm);
      note.line_vf = static_cast<float>(cable.velocity_factor);
      note.line_len_cm = v;
      note.shorted_stub = p.shorted;
      break;
    case SectionKind::transformer: note.transform_ratio = v; break;
    default: break;
  }
  return note;
}

// The value of a note the tolerance moves, or null.
float* tolerance_value(SectionNote& note) {
  switch (note.kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: return &note.c_pf;
    case SectionKind::series_l:
    case SectionKind::shunt_l: return &note.l_uh;
    case SectionKind::series_line:
    case SectionKind::shunt_stub: return &note.line_len_cm;
    default: return nullptr;
  }
}

// The calculator stores each value in single precision: where that
// leaves an exact network off (a load of high Q), the neighbouring floats
// of each value are tried, a part at a time, for the lowest worst SWR over
// `points`.
void polish_floats(std::vector<SectionNote>& notes, const std::vector<Point>& points, double r0) {
  auto worst = [&] {
    double w = 0;
    for (const Point& p : points)
      w = std::max(w, reflection_squared(design_impedance(notes, p.f, p.z), r0));
    return w;
  };
  double best = worst();
  for (int round = 0; round < 4; ++round) {
    bool moved = false;
    for (SectionNote& note : notes) {
      float* value = tolerance_value(note);
      if (!value) continue;
      for (const float toward : {INFINITY, -INFINITY}) {
        for (int step = 1; step <= 1 << 12; step *= 2) {
          const float before = *value;
          float next = before;
          for (int k = 0; k < step; ++k) next = std::nextafter(next, toward);
          *value = next;
          const double w = worst();
          if (w < best) {
            best = w;
            moved = true;
          } else {
            *value = before;
            break;
          }
        }
      }
    }
    if (!moved) break;
  }
}

struct Figures {
  const MatchDesign& design;
  const std::vector<Point>& band;  // after the kept sections
  Point centre;
  std::vector<Point> table;  // after the kept sections
  std::vector<Point> sweep;  // after the kept sections

  double swr_at(const std::vector<SectionNote>& notes, const Point& p) const {
    return swr_of(design_impedance(notes, p.f, p.z), design.reference_ohm);
  }
  std::pair<double, double> worst(const std::vector<SectionNote>& notes,
                                  std::vector<double>* each = nullptr) const {
    double worst = -1, at = 0;
    for (const Point& p : band) {
      const double s = swr_at(notes, p);
      if (each) each->push_back(s);
      if (s > worst || std::isnan(s)) worst = std::isnan(s) ? INFINITY : s, at = p.f;
    }
    return {worst, at};
  }

  // Loss and stress at the centre, at the settings' power and losses.
  void stress(Proposal& proposal, const AnalysisSettings& analysis) const {
    const NetworkStress st =
        network_stress(proposal.sections, centre.f, centre.z, analysis.power_w, analysis.losses);
    proposal.loss_db = st.loss_db;
    proposal.loss_w = st.loss_w;
    for (const PartStress& part : st.parts) {
      if (part.part == 'C') proposal.peak_volts = std::max(proposal.peak_volts, part.peak_volts);
      if (part.part == 'L') proposal.rms_amps = std::max(proposal.rms_amps, part.rms_amps);
    }
  }

  void fill(Proposal& proposal, double tolerance_pct) const {
    const std::vector<SectionNote>& notes = proposal.sections;
    std::tie(proposal.worst_swr, proposal.worst_at_mhz) = worst(notes, &proposal.band_swr);
    proposal.centre_swr = swr_at(notes, centre);
    for (const Point& p : table) proposal.table_swr.push_back(swr_at(notes, p));
    bandwidth(proposal);
    // Every corner: each part a tolerance up or down, all at once.
    std::vector<std::size_t> moved;
    std::vector<SectionNote> corner = notes;
    for (std::size_t k = 0; k < corner.size(); ++k)
      if (tolerance_value(corner[k])) moved.push_back(k);
    double worst_corner = proposal.worst_swr;
    const double t = tolerance_pct / 100;
    if (t > 0 && !moved.empty() && moved.size() <= 10) {
      for (std::size_t mask = 0; mask < (std::size_t{1} << moved.size()); ++mask) {
        for (std::size_t k = 0; k < moved.size(); ++k) {
          const float base = *tolerance_value(proposal.sections[moved[k]]);
          *tolerance_value(corner[moved[k]]) =
              static_cast<float>(base * (mask >> k & 1 ? 1 + t : 1 - t));
        }
        worst_corner = std::max(worst_corner, worst(corner).first);
      }
    }
    proposal.tolerance_worst_swr = worst_corner;
  }

  // Out from the sweep's point nearest the centre while the SWR stays at
  // most 2, the crossing found between points by a straight line.
  void bandwidth(Proposal& proposal) const {
    proposal.swr_2_low_mhz = proposal.swr_2_high_mhz = centre.f;
    if (!(proposal.centre_swr <= 2) || sweep.empty()) return;
    std::vector<double> swr;
    for (const Point& p : sweep) swr.push_back(swr_at(proposal.sections, p));
    std::size_t up = 0;
    while (up < sweep.size() && sweep[up].f < centre.f) ++up;
    // Points at or above the centre, from `up`; below it, before.
    auto edge = [&](std::size_t inside, std::size_t outside, double inside_swr) {
      const double s0 = inside_swr, s1 = swr[outside];
      const double f0 = inside == sweep.size() ? centre.f : sweep[inside].f;
      if (!std::isfinite(s1)) return f0;
      return f0 + (sweep[outside].f - f0) * (2 - s0) / (s1 - s0);
    };
    double high = centre.f;
    bool reaches = false;
    {
      std::size_t k = up;
      double last = proposal.centre_swr;
      std::size_t last_k = sweep.size();
      while (k < sweep.size() && swr[k] <= 2) last = swr[k], last_k = k, ++k;
      if (k == sweep.size()) {
        reaches = true;
        high = last_k == sweep.size() ? centre.f : sweep[last_k].f;
      } else {
        high = last_k == sweep.size() ? edge(sweep.size(), k, last) : edge(last_k, k, last);
      }
    }
    double low = centre.f;
    {
      std::size_t k = up;
      double last = proposal.centre_swr;
      std::size_t last_k = sweep.size();
      while (k > 0 && swr[k - 1] <= 2) --k, last = swr[k], last_k = k;
      if (k == 0) {
        reaches = true;
        low = last_k == sweep.size() ? centre.f : sweep[last_k].f;
      } else {
        low = last_k == sweep.size() ? edge(sweep.size(), k - 1, last) : edge(last_k, k - 1, last);
      }
    }
    proposal.swr_2_low_mhz = std::min(low, centre.f);
    proposal.swr_2_high_mhz = std::max(high, centre.f);
    proposal.swr_2_reaches_edge = reaches;
  }
};

// The same network: the same parts, in any order, that give the same
// impedances.
bool same_network(const Proposal& a, const Proposal& b) {
  if (a.sections.size() != b.sections.size()) return false;
  for (const SectionNote& s : a.sections)
    if (std::count(a.sections.begin(), a.sections.end(), s) !=
        std::count(b.sections.begin(), b.sections.end(), s))
      return false;
  return std::fabs(a.worst_swr - b.worst_swr) <= 1e-9 * a.worst_swr && a.table_swr == b.table_swr;
}

// Three parts where two would do: a pi or T whose series part is
// practically a short, or whose shunt part practically an open, at the
// centre (the search, free to, has let one part fade away).
bool all_parts_work(const Proposal& p, const Point& centre, double r0) {
  if (p.topology != Topology::pi && p.topology != Topology::tee) return true;
  for (const SectionNote& s : p.sections) {
    const std::vector<SectionNote> alone{s};
    const bool is_series = s.kind == SectionKind::series_c || s.kind == SectionKind::series_l;
    if (is_series && std::abs(design_impedance(alone, centre.f, Complex(0, 0))) < 0.02 * r0)
      return false;
    if (!is_series && std::abs(design_impedance(alone, centre.f, Complex(1e12, 0))) > 50 * r0)
      return false;
  }
  return true;
}

// Pi and T networks of the same kinds of parts in the same places, found
// from other starts: the better (found first) stands for them all.
bool same_kinds(const Proposal& a, const Proposal& b) {
  if (a.topology != b.topology || a.across_band != b.across_band ||
      (a.topology != Topology::pi && a.topology != Topology::tee) ||
      a.sections.size() != b.sections.size())
    return false;
  for (std::size_t k = 0; k < a.sections.size(); ++k)
    if (a.sections[k].kind != b.sections[k].kind) return false;
  return true;
}

// Worst SWR as the finder shows it, to a thousandth: nearer than that, the
// network with fewer parts goes first.
double shown_swr(double swr) { return std::isfinite(swr) ? std::round(swr * 1000) : INFINITY; }

}  // namespace

MatchCable FinderSettings::cable() const {
  if (!analysis.losses.cable) return {};
  return {analysis.losses.cable->z0_ohm, analysis.losses.cable->velocity_factor};
}

Complex matched_impedance(const MatchDesign& design, const std::vector<SectionNote>& proposal,
                          double f, Complex z) {
  return design_impedance(proposal, f, design_impedance(design.kept, f, z));
}

std::optional<Complex> load_at(const MatchDesign& design, double f) {
  const auto& fs = design.freq_mhz;
  if (fs.empty() || f < fs.front() * (1 - 1e-12) || f > fs.back() * (1 + 1e-12))
    return std::nullopt;
  const auto above = std::lower_bound(fs.begin(), fs.end(), f);
  const auto k = static_cast<std::size_t>(above - fs.begin());
  if (k < fs.size() && fs[k] == f) return design.load_ohm[k];
  if (k == 0) return design.load_ohm.front();
  if (k == fs.size()) return design.load_ohm.back();
  const double t = (f - fs[k - 1]) / (fs[k] - fs[k - 1]);
  return design.load_ohm[k - 1] + t * (design.load_ohm[k] - design.load_ohm[k - 1]);
}

Matches find_matches(const MatchDesign& design, const FinderSettings& settings) {
  Matches matches;
  const double r0 = design.reference_ohm;
  if (design.table_mhz.empty() || design.freq_mhz.empty()) {
    matches.problem = "no loads to match yet";
    return matches;
  }
  if (settings.analysis.band) {
    matches.band = *settings.analysis.band;
  } else {
    const auto [low, high] = std::minmax_element(design.table_mhz.begin(), design.table_mhz.end());
    matches.band = {*low, *high};
  }
  matches.centre_mhz = (matches.band.low_mhz + matches.band.high_mhz) / 2;
  const auto centre_load = load_at(design, matches.centre_mhz);
  if (!centre_load || !(r0 > 0)) {
    matches.problem = !(r0 > 0) ? "the chart's impedance is not above 0 ohm"
                                : "the band's centre lies outside the loads' frequencies";
    return matches;
  }
  auto after_kept = [&](double f, Complex z) {
    return Point{f, design_impedance(design.kept, f, z)};
  };
  const Point centre = after_kept(matches.centre_mhz, *centre_load);
  std::vector<Point> band, sweep, table;
  for (std::size_t k = 0; k < design.freq_mhz.size(); ++k) {
    const double f = design.freq_mhz[k];
    sweep.push_back(after_kept(f, design.load_ohm[k]));
    if (f >= matches.band.low_mhz * (1 - 1e-9) && f <= matches.band.high_mhz * (1 + 1e-9))
      band.push_back(sweep.back());
  }
  if (band.empty()) band.push_back(centre);
  for (const Point& p : band) matches.band_mhz.push_back(p.f);
  for (std::size_t k = 0; k < design.table_mhz.size(); ++k)
    table.push_back(after_kept(design.table_mhz[k], design.table_load_ohm[k]));
  if (!finite(centre.z) || !(centre.z.real() > 0)) {
    matches.problem = "the design has no resistance at the band's centre to match";
    return matches;
  }

  const MatchCable cable = settings.cable();
  const std::vector<Point> at_centre{centre};
  const Search exact(at_centre, r0, cable);
  const Search across(band, r0, cable);
  const bool one_point = band.size() == 1 && band.front().f == centre.f;
  const double f = centre.f;

  std::vector<Candidate> exact_starts = l_candidates(centre.z, f, r0);
  for (Candidate& c : stub_candidates(centre.z, f, r0, cable)) exact_starts.push_back(c);
  for (Candidate& c : transformer_candidates(centre.z, f, r0)) exact_starts.push_back(c);
  std::vector<Candidate> band_starts = exact_starts;
  for (Candidate& c : pi_and_tee_candidates(centre.z, f, r0)) band_starts.push_back(c);

  const Figures figures{design, band, centre, table, sweep};
  auto propose = [&](const Candidate& c, bool across_band) {
    Proposal p;
    p.topology = c.topology;
    p.across_band = across_band;
    for (const Part& part : c.parts) p.sections.push_back(note_of(part, cable));
    if (settings.series == PartSeries::exact)
      polish_floats(p.sections, across_band ? band : at_centre, r0);
    figures.fill(p, settings.tolerance_pct);
    figures.stress(p, settings.analysis);
    matches.proposals.push_back(std::move(p));
  };
  for (Candidate c : exact_starts) {
    exact.round(c, settings.series);
    propose(c, false);
  }
  for (Candidate c : band_starts) {
    const bool exact_already = c.topology != Topology::pi && c.topology != Topology::tee;
    if (one_point && exact_already) continue;
    across.optimise(c, std::vector<bool>(c.parts.size(), true), 300);
    across.round(c, settings.series);
    propose(c, true);
  }
  // Best first; shown alike, fewer parts first, then less loss; then as
  // found (exact before band).
  std::stable_sort(matches.proposals.begin(), matches.proposals.end(),
                   [](const Proposal& a, const Proposal& b) {
                     const double sa = shown_swr(a.worst_swr), sb = shown_swr(b.worst_swr);
                     if (sa != sb) return sa < sb;
                     if (a.part_count() != b.part_count()) return a.part_count() < b.part_count();
                     return a.loss_db < b.loss_db;
                   });
  std::vector<Proposal> once;
  for (Proposal& p : matches.proposals) {
    if (!all_parts_work(p, centre, r0)) continue;
    if (std::none_of(once.begin(), once.end(),
                     [&](const Proposal& q) { return same_network(p, q) || same_kinds(p, q); }))
      once.push_back(std::move(p));
  }
  matches.proposals = std::move(once);
  return matches;
}

}  // namespace host
