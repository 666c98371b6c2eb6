// The present design written out as a Touchstone 1.1 one-port file, for
// scikit-rf, a simulator, or a later --load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct DesignText {
  std::string text;
  int written = 0;            // points in the file
  std::vector<int> left_out;  // points without a finite reflection coefficient
};

// The present impedances of points 1 to point_count, as
// "# MHz S RI R 50" data after a comment naming the program and `written_at`.
DesignText design_touchstone(std::string_view written_at);

// The time now, as the comment shows it: "2026-12-24 09:30:00 UTC".
std::string time_now_text();

// Writes the design to one file each time it is asked, whole or not at all.
// Problems are warnings on standard error, each told once until it changes:
// the run goes on.
class DesignFile {
 public:
  explicit DesignFile(std::string path) : path_(std::move(path)) {}
  bool active() const { return !path_.empty(); }
  // Nothing is written before there is a point: an old design is kept.
  void write();

 private:
  void warn(std::string message, std::string& last);

  std::string path_;
  std::string last_left_out_;
  std::string last_failure_;
};

}  // namespace host
