// The present design written out as a Touchstone 1.1 one-port file, for
// scikit-rf, a simulator, or a later --load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/files/output_file.h"

namespace host {

struct DesignText {
  std::string text;
  int written = 0;            // points in the file
  std::vector<int> left_out;  // points without a finite reflection coefficient
};

// The present impedances of points 1 to point_count, as
// "# MHz S RI R 50" data after a comment naming the program and `written_at`.
DesignText design_touchstone(std::string_view written_at);

// "points 2, 5 left out: no finite reflection coefficient against 50 ohm",
// or empty when none is.
std::string left_out_text(const DesignText& design);

// The time now, as the comment shows it: "2026-12-24 09:30:00 UTC".
std::string time_now_text();

// Writes the design to one file each time it is asked, whole or not at all.
// A failed write is told once, as the other output files tell theirs; the
// points left out are told each time they change. The run goes on.
class DesignFile {
 public:
  explicit DesignFile(std::string path) : path_(std::move(path)), warning_("the design " + path_) {}
  bool active() const { return !path_.empty(); }
  // Nothing is written before there is a point: an old design is kept.
  void write();
  OutputWarning& warning() { return warning_; }

 private:
  std::string path_;
  OutputWarning warning_;
  std::string last_left_out_;
};

}  // namespace host
