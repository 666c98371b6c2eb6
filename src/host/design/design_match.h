// The match finder over the design the session follows: the design as the
// finder sees it (the loads after the kept sections, over the measured
// sweep when there is one), and a proposal as the keys that build it and
// as the parts list's words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"
#include "host/match/match_finder.h"

namespace host {

MatchDesign match_design(const DesignRecord& design, double normalising_ohm);

// The proposals for the design now.
Matches design_matches(const DesignRecord& design, double normalising_ohm,
                       const FinderSettings& settings);

// The keys that build the proposal at the main menu, in the key notation:
// each section from the load out, with its values as the parts list gives
// them, kept with A; then E, so that the run stands at the review of the
// result table with the whole proposal kept.
std::string proposal_keys(const Proposal& proposal);

// Tuning at the review of `section` (the section under review): how many
// undos take its last value back, the keys that type it `percent` larger
// (smaller when negative) and the answers after it, every one a real,
// undoable step; and the section as the calculator will then store it.
// None for a section without a value.
struct Tuning {
  std::size_t undos = 1;
  std::vector<Input> keys;
  platform::SectionNote section;
};
std::optional<Tuning> tuning(const platform::SectionNote& section, double percent);

// What a proposal is, in a few words: "L network, shunt part at the load,
// exact at 7.15 MHz", "pi network across 7 to 7.3 MHz".
std::string proposal_title(const Proposal& proposal, const Matches& matches);

}  // namespace host
