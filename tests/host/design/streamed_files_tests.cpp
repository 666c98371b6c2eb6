// The Touchstone files of a long sweep are made into a bounded buffer that
// is handed on to the file as it fills: the file is byte for byte what the
// held text is, one that is not to be written leaves the old file, and so
// does a disk that fills while the file is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/design/design_file.h"
#include "host/design/network_file.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

using host_testing::in_small_disk;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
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

// A whole run writing the two-port of a 4 000-point measurement (some
// 800 KB) onto a small disk: where it fits it is there whole; where the
// disk fills midway the file before stays as it was, nothing is left
// beside it, the fault is told once and the run ends with the status of
// every output failed.
TEST(StreamedFiles, ADiskThatFillsMidwayLeavesTheFileBefore) {
  const std::string work = make_temp_dir("streamed-run");
  constexpr int points = 4000;
  std::string measurement = "# MHz S RI R 50\n";
  for (int i = 0; i < points; ++i) {
    const double t = i / double{points};
    measurement += std::to_string(1 + 29 * t) + " " + std::to_string(0.7 * std::cos(6.28 * t)) +
                   " " + std::to_string(0.7 * std::sin(6.28 * t)) + "\n";
  }
  write_file(work + "/antenna.s1p", measurement);
  write_file(work + "/keys", "ADF100\nADB1\nAL");
  struct Case {
    const char* what;
    std::size_t disk;
    bool fits;
  };
  for (const Case& c :
       {Case{"a disk with room", 4 << 20, true}, Case{"a disk of 256 KiB", 256 << 10, false}}) {
    SCOPED_TRACE(c.what);
    std::string skipped;
    const std::string failure = in_small_disk(
        c.disk,
        [&](const std::string& disk) -> std::string {
          const std::string before = "the network before\n";
          const std::string path = disk + "/network.s2p";
          write_file(path, before);
          const auto run =
              run_child({SMITHCALC_BINARY, "--headless", "--load", work + "/antenna.s1p", "--keys",
                         work + "/keys", "--network", path});
          const std::string file = read_file(path);
          int entries = 0;
          for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(disk))
            ++entries;
          if (entries != 1) return "files beside it: " + std::to_string(entries);
          if (c.fits) {
            std::istringstream lines(file);
            int rows = 0;
            for (std::string line; std::getline(lines, line);)
              rows += line[0] != '!' && line[0] != '#';
            if (run.status != 0) return "status " + std::to_string(run.status) + ": " + run.err;
            if (rows != points) return "rows: " + std::to_string(rows);
            return "";
          }
          if (run.status != 4) return "status " + std::to_string(run.status) + ": " + run.err;
          if (file != before) return "the file before is gone";
          if (run.err != "smithcalc: cannot write the network " + path +
                             ": No space left on device; the run goes on\n")
            return "told: " + run.err;
          return "";
        },
        skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    EXPECT_EQ(failure, "");
  }
}

}  // namespace
}  // namespace host
