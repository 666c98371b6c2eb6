// The match finder in the window's side panel (F2 at the main menu): the
// proposals for the design as it stands, one chosen with Up and Down, its
// figures and a small SWR curve across the band below; Enter applies it,
// Esc closes, S, C and K change the series and the coils' and capacitors'
// Q. No SDL: the window hands it keys and shows its rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/match/match_finder.h"
#include "platform/keyboard.h"

namespace host {

class FinderPanel {
 public:
  explicit FinderPanel(FinderSettings settings) : settings_(std::move(settings)) {}

  // The proposals for `design`, the first chosen.
  void open(const DesignRecord& design, double normalising_ohm);
  void close() { open_ = false; }
  bool is_open() const { return open_; }

  enum class Answer {
    shown,     // the panel took the key and shows something new
    apply,     // Enter: type chosen()'s keys
    closed,    // Esc
    not_mine,  // a key of the program: the panel closes, the key goes on
  };
  Answer key(platform::Key key);

  const Proposal* chosen() const;
  std::vector<std::string> rows() const;

 private:
  void find();

  FinderSettings settings_;
  DesignRecord design_;
  double ohm_ = 50;
  Matches matches_;
  std::size_t chosen_ = 0;
  bool open_ = false;
};

// A small SWR curve of `swr` against `freq_mhz` in text rows: `height` rows
// from SWR 1 (bottom) to 3 (top), `width` columns across the band.
std::vector<std::string> swr_curve(const std::vector<double>& freq_mhz,
                                   const std::vector<double>& swr, int width, int height);

}  // namespace host
