// {Match N} through the headless host: the proposal typed as keys at the
// main menu, one undo step, recorded as the keys it typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "host/design/design_match.h"
#include "host/design/parts_list.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"

namespace {

using host::HeadlessConfig;
using host::HeadlessHost;

// A short 40 m wire: 20 - j30 ohm at 7.1 MHz.
constexpr const char* wire = "C1\n7.1\n20\n-30\nA";

struct Ran {
  int status;
  int bells;
  std::string log;
  host::DesignRecord design;
};

Ran run(const std::string& keys, HeadlessConfig config = {}) {
  auto parsed = host::parse_inputs(keys);
  EXPECT_TRUE(parsed) << parsed.error();
  config.keys = *parsed;
  config.keep_screen_log = true;
  HeadlessHost headless(std::move(config));
  const int status = headless.run();
  return {status, headless.bells(), headless.screen_log(), headless.design()};
}

// The last screen of a log, without its header.
std::string last_screen(const std::string& log) {
  const std::string entry = log.substr(log.rfind("--- screen "));
  return entry.substr(entry.find('\n') + 1);
}

std::vector<std::string> words(const std::vector<platform::SectionNote>& sections) {
  std::vector<std::string> parts;
  for (const platform::SectionNote& s : sections) parts.push_back(host::part_words(s));
  return parts;
}

host::Matches wire_matches(const host::FinderSettings& settings = {}) {
  host::DesignRecord design;
  design.loads = {{7.1f, 20, -30}};
  return host::design_matches(design, 50, settings);
}

TEST(MatchStep, TypesTheProposalAndStandsAtTheReview) {
  const host::Matches m = wire_matches();
  ASSERT_GE(m.proposals.size(), 2u);
  for (const std::size_t n : {std::size_t{1}, m.proposals.size()}) {
    const host::Proposal& p = m.proposals[n - 1];
    const Ran matched = run(std::string(wire) + "{Match " + std::to_string(n) + "}");
    const Ran typed = run(wire + host::proposal_keys(p));
    EXPECT_EQ(matched.status, typed.status);
    EXPECT_EQ(last_screen(matched.log), last_screen(typed.log));
    EXPECT_NE(last_screen(matched.log).find("Choice (A-B)"), std::string::npos);
    // The whole proposal kept, and nothing under review after E.
    EXPECT_EQ(words(matched.design.sections), words(p.sections));
    EXPECT_EQ(matched.bells, 0);
  }
}

TEST(MatchStep, OneUndoTakesTheWholeProposalBack) {
  // Undone from the review: back at the main menu it started from, with
  // none of its sections.
  const Ran undone = run(std::string(wire) + "{Match 1}{Undo}");
  const Ran before = run(wire);
  EXPECT_EQ(last_screen(undone.log), last_screen(before.log));
  EXPECT_TRUE(undone.design.sections.empty());
  // A second undo goes on to the loads' review, as after the loads alone.
  const Ran twice = run(std::string(wire) + "{Match 1}{Undo}{Undo}");
  const Ran loads = run(std::string(wire) + "{Undo}");
  EXPECT_EQ(last_screen(twice.log), last_screen(loads.log));
}

TEST(MatchStep, NoProposalOrNotAtTheMenuRingsAndTypesNothing) {
  struct Case {
    std::string keys;
    std::string same_as;
  } cases[] = {
      {"{Match 1}", ""},                                            // no loads yet
      {std::string(wire) + "{Match 999}", wire},                    // no such proposal
      {std::string(wire) + "D{Match 1}", std::string(wire) + "D"},  // in the section menu
  };
  for (const Case& c : cases) {
    const Ran matched = run(c.keys);
    const Ran plain = run(c.same_as);
    EXPECT_EQ(matched.bells, plain.bells + 1) << c.keys;
    EXPECT_EQ(last_screen(matched.log), last_screen(plain.log)) << c.keys;
  }
}

// The recording holds the step as the script gave it: replayed, it types
// the same keys, as the screens show.
TEST(MatchStep, RecordingHoldsTheStepAsTyped) {
  const std::string dir = host_testing::make_temp_dir("match-record");
  HeadlessConfig config;
  config.record_path = dir + "/session.keys";
  run(std::string(wire) + "{Match 2}E", config);
  std::ifstream file(config.record_path);
  std::stringstream recorded;
  recorded << file.rdbuf();
  EXPECT_EQ(recorded.str(), std::string(wire) + "{Match 2}E");
  EXPECT_EQ(last_screen(run(recorded.str()).log),
            last_screen(run(wire + host::proposal_keys(wire_matches().proposals[1]) + "E").log));
  std::filesystem::remove_all(dir);
}

TEST(MatchStep, SuggestionsAtEachMenuWhereTheDesignChanged) {
  const std::string dir = host_testing::make_temp_dir("match-suggestions");
  HeadlessConfig config;
  config.suggestions_path = dir + "/proposals.json";
  config.finder.series = host::PartSeries::e24;
  run(wire, config);
  std::ifstream file(config.suggestions_path);
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line + "\n", host::suggestions_json(wire_matches(config.finder), config.finder));
  EXPECT_NE(line.find("\"series\": \"E24\""), std::string::npos);
  EXPECT_NE(line.find("\"keys\": \""), std::string::npos);
  EXPECT_FALSE(std::getline(file, line));
  std::filesystem::remove_all(dir);
}

// The real program: "-" puts one line a main menu where the design changed
// on standard output; a full disk is told once and the run goes on.
TEST(MatchStep, SuggestionsOnStandardOutputAndUnderFault) {
  const std::string dir = host_testing::make_temp_dir("match-suggestions-out");
  {
    std::ofstream keys(dir + "/run.keys");
    keys << wire << "L";
  }
  const auto out =
      host_testing::run_child({SMITHCALC_BINARY, "--headless", "--keys", dir + "/run.keys",
                               "--suggestions", "-", "--printer", dir + "/printer.txt"});
  EXPECT_EQ(out.status, 0) << out.err;
  // Once, at the end: the main menus on the way pass unseen.
  std::istringstream lines(out.out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 1u) << out.out;
  EXPECT_EQ(got[0] + "\n", host::suggestions_json(wire_matches(), {}));
  EXPECT_EQ(got[0].rfind("{\"band\": {\"low_hz\": 7100000", 0), 0u) << got[0];
  const auto full =
      host_testing::run_child({SMITHCALC_BINARY, "--headless", "--keys", dir + "/run.keys",
                               "--suggestions", "/dev/full", "--printer", dir + "/printer.txt"});
  EXPECT_EQ(full.status, 0);
  EXPECT_NE(full.err.find("cannot write the suggestions /dev/full"), std::string::npos) << full.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
