// The Touchstone files of a long sweep are made into a bounded buffer that
// is handed on to the file as it fills: the file is byte for byte what the
// held text is, and one that is not to be written leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/design/design_file.h"
#include "host/design/network_file.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::write_file;

DesignSweep long_sweep(std::size_t n) {
  DesignSweep sweep;
  sweep.measured = true;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    sweep.freq_mhz.push_back(1 + 29 * t);
    sweep.load_ohm.push_back({50 + 30 * std::cos(6.28 * t), 20 * std::sin(6.28 * t)});
    // A point without an impedance now and then: left out, and named.
    sweep.matched_ohm.push_back(i % 997 == 5 ? std::complex<double>(NAN, 0)
                                             : std::complex<double>(40 + 10 * t, -5 + 3 * t));
  }
  return sweep;
}

TEST(StreamedFiles, TheFileIsTheHeldTextByteForByte) {
  const std::string dir = make_temp_dir("streamed");
  const DesignSweep sweep = long_sweep(20000);
  const std::vector<std::string> description = {"smithcalc design", "a long sweep"};
  const std::vector<platform::SectionNote> none;
  const OutputText held = design_touchstone(sweep, description);
  const OutputText held_network = network_touchstone(sweep, none, description);
  ASSERT_GT(held.text.size(), 200000U);
  for (const std::size_t bound : {std::size_t{1}, std::size_t{4096}, std::size_t{64 * 1024}}) {
    SCOPED_TRACE(bound);
    std::string notice, network_notice;
    std::size_t most_held = 0;
    const auto written = write_whole_file(
        dir + "/d.s1p",
        [&](TextSink& sink) {
          Made made = design_touchstone(sink, sweep, description);
          most_held = std::max(most_held, sink.text().capacity());
          notice = std::move(made.notice);
          return made.any;
        },
        bound);
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(*written);
    EXPECT_EQ(read_file(dir + "/d.s1p"), held.text);
    EXPECT_EQ(notice, held.notice);
    EXPECT_NE(notice.find("left out: no finite impedance"), std::string::npos) << notice;
    // Held no more than a bound and a row.
    EXPECT_LT(most_held, held.text.size() / 2);
    const auto network = write_whole_file(
        dir + "/n.s2p",
        [&](TextSink& sink) {
          Made made = network_touchstone(sink, sweep, none, description);
          network_notice = std::move(made.notice);
          return made.any;
        },
        bound);
    ASSERT_TRUE(network) << network.error();
    EXPECT_EQ(read_file(dir + "/n.s2p"), held_network.text);
    EXPECT_EQ(network_notice, held_network.notice);
  }
}

// A design with no point to hold leaves the file as it was, and leaves
// nothing beside it.
TEST(StreamedFiles, NothingToHoldLeavesTheOldFile) {
  const std::string dir = make_temp_dir("streamed");
  write_file(dir + "/d.s1p", "the design before\n");
  DesignSweep sweep = long_sweep(3);
  for (auto& z : sweep.matched_ohm) z = {NAN, 0};
  std::string notice;
  const auto written = write_whole_file(dir + "/d.s1p", [&](TextSink& sink) {
    Made made = design_touchstone(sink, sweep, {"smithcalc design"});
    notice = std::move(made.notice);
    return made.any;
  });
  ASSERT_TRUE(written) << written.error();
  EXPECT_FALSE(*written);
  EXPECT_EQ(notice,
            "not written: frequencies 1, 10.666666666666666, 20.333333333333332 MHz left out: "
            "no finite impedance");
  EXPECT_EQ(read_file(dir + "/d.s1p"), "the design before\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace host
