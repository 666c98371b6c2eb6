// The design as the calculator built it, kept by the host from what the
// calculator tells it (platform/design_notes.h): the loads, where they came
// from, and the sections kept, from the load towards the transmitter. The
// undo session keeps it with every copy of the program, so an undo or redo
// brings it back as it brings back the screen.
#pragma once

#include <complex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/design_notes.h"

namespace host {

// A measurement whose loads the host typed for the user (--load, a dropped
// file, the page's form), the one record of it from the reader to the
// writers and the kept sessions: the file as the user named it and the
// port read; its text where the run keeps its session (the window's file,
// the page's storage), so that a later run reads the same bytes again;
// and every frequency of the file, not only those typed, the port as the
// file gives it: its reflection at each frequency, against reference_ohm
// or against the port impedance of that frequency where the file gives
// those, or for Z and Y data the impedance itself. The impedances are
// worked out where the design's files need them (load_impedances): a run
// that writes none never needs them.
struct LoadSource {
  std::string name;  // the file, as the user named it
  int port = 1;
  std::string text;                         // the file's bytes, or empty where nothing keeps them
  std::vector<double> frequency_hz;         // increasing
  std::vector<std::complex<double>> gamma;  // at each frequency
  std::vector<std::complex<double>> given_impedance_ohm;  // Z and Y data, else empty
  std::vector<std::complex<double>> port_impedance_ohm;   // at each frequency, or empty
  double reference_ohm = 50;
};

struct DesignRecord {
  std::vector<platform::LoadPoint> loads;  // points 1 to point_count, as entered
  // The measurement behind the loads; null for loads typed by hand or the
  // demonstration set.
  std::shared_ptr<const LoadSource> source;
  std::vector<platform::SectionNote> sections;    // kept, load first
  std::optional<platform::SectionNote> computed;  // under review, not yet kept
  // What the chart and the SWR are normalised to, as the calculator told it
  // (at the start, 50 ohm, and whenever it is entered).
  float normalising_ohm = 50;

  void loads_entered(std::vector<platform::LoadPoint> points,
                     std::shared_ptr<const LoadSource> from) {
    loads = std::move(points);
    source = std::move(from);
    sections.clear();
    computed.reset();
  }
  void section_computed(const platform::SectionNote& note) { computed = note; }
  void results_kept() {
    if (!computed) return;
    sections.push_back(*computed);
    computed.reset();
  }
  void results_dropped() { computed.reset(); }

  // The same design: loads, their source and the kept sections (what a
  // writer writes out; the section under review is not yet part of it).
  bool same_design(const DesignRecord& other) const {
    return loads == other.loads && source == other.source && sections == other.sections;
  }
};

}  // namespace host
