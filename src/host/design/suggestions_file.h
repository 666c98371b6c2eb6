// --suggestions: every proposal of the match finder as JSON, for scripts,
// at each main menu where the design changed. One JSON object a line: a
// file holds the last, standard output ("-") gets one line each time.
#pragma once

#include <string>

#include "host/base/design_record.h"
#include "host/design/design_outputs.h"
#include "host/match/match_finder.h"
#include "host/os/output_file.h"

namespace host {

// The proposals as one JSON object on one line, with the band, the series
// and the settings they were found with.
std::string suggestions_json(const Matches& matches, const FinderSettings& settings);

class SuggestionsOutput {
 public:
  // An empty path writes nothing.
  SuggestionsOutput(std::string path, FinderSettings settings);
  bool active() const { return !path_.empty(); }
  // At a main menu: written when the design (or what it is normalised to)
  // changed since the last time, and there are loads.
  void update(const DesignRecord& design, double normalising_ohm);
  OutputWarning& warning() { return warning_; }

 private:
  std::string path_;
  FinderSettings settings_;
  OutputWarning warning_;
  DesignChange written_;
};

}  // namespace host
