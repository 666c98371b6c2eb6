// What the Touchstone files of a design share: which of the sweep's points
// a file can hold, the words for those it leaves out, and the text of
// each frequency.
#pragma once

#include <complex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/design/design_sweep.h"
#include "host/os/text_sink.h"

namespace host {

// The lines of a file and what it says about itself: empty text when
// nothing is to be written, with the reason in `notice`; otherwise `notice`
// names what was left out, or is empty.
struct OutputText {
  std::string text;
  std::string notice;
};

// The points a file leaves out, by reason, the reasons in the order their
// first points come.
class LeftOut {
 public:
  void add(std::size_t sweep_index, std::string reason);
  bool empty() const { return by_reason_.empty(); }
  // "point 1 left out: no finite reflection coefficient against 50 ohm",
  // "frequencies 7.1, 7.2 MHz left out: ...", one clause per reason.
  std::string words(const DesignSweep& sweep) const;

 private:
  std::vector<std::pair<std::string, std::vector<std::size_t>>> by_reason_;
};

// Why no Touchstone file can hold the sweep's frequencies (two typed points
// of one frequency), or empty.
std::string frequency_fault(const DesignSweep& sweep);

// The frequency of point k in MHz, as the file gives it: a typed one as the
// calculator holds it, a measured one with the digits of a double.
void append_frequency(std::string& text, const DesignSweep& sweep, std::size_t k);

// " re im" of a value, with the digits of a double.
void append_pair(std::string& text, std::complex<double> value);

// What a writer made into a sink: `any` false when nothing is to be
// written (the notice says why), else the notice names what was left out,
// or is empty.
struct Made {
  bool any = false;
  std::string notice;
};

// The end of a file made into `sink` (its first `header` bytes the
// header): nothing is to be written when no point followed the header.
Made finished(const TextSink& sink, std::size_t header, const LeftOut& left_out,
              const DesignSweep& sweep);
// The text of a sink that held it all, as OutputText.
OutputText held_text(TextSink& sink, Made made);

// Comment lines of `description`, each begun by `mark`.
std::string comment_lines(const std::vector<std::string>& description, std::string_view mark);

}  // namespace host
