// Every Touchstone file that Debian's scikit-rf ships, from instruments and
// simulators nobody here wrote: each port of each is read, or refused for a
// reason the format gives. The values are checked against scikit-rf by
// touchstone_compare.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "host/measurement/measured_loads.h"
#include "host/touchstone/touchstone.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* skrf_dir = "/usr/lib/python3/dist-packages/skrf";

bool is_touchstone_name(const fs::path& path) {
  std::string ending = path.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending == ".ts" || (ending.size() >= 4 && ending[1] == 's' && ending.back() == 'p' &&
                             std::all_of(ending.begin() + 2, ending.end() - 1,
                                         [](unsigned char c) { return std::isdigit(c); }));
}

TEST(TouchstoneRealFiles, EveryPortOfEveryFileOfScikitRf) {
  if (!fs::is_directory(skrf_dir)) GTEST_SKIP() << "python3-scikit-rf is not installed";
  // The files the format makes us refuse, and why.
  const std::map<std::string, std::string> refused = {
      {"tests/ntwk_noise.s2p", ":12: frequency 1.5 is not above the 1.5 of line 11"},
      {"io/tests/simple_touchstone.s2p", "reference impedance \"(50+50j)\" is not a number"},
  };
  // HFSS exports whose "! Port Impedance" has no resistance (0 + j29 ohm):
  // no impedance follows from a reflection against it.
  const auto reactive_ports = [](const std::string& relative) {
    return relative.starts_with("io/tests/HFSS_2019R2/") ||
           relative.starts_with("io/tests/HFSS_2020R2/");
  };
  int files = 0, ports = 0, reactive = 0;
  for (const auto& entry : fs::recursive_directory_iterator(skrf_dir)) {
    if (!entry.is_regular_file() || !is_touchstone_name(entry.path())) continue;
    const std::string path = entry.path().string();
    const std::string relative = fs::relative(entry.path(), skrf_dir).string();
    SCOPED_TRACE(relative);
    ++files;
    const auto first = read_touchstone_file(path, 1);
    if (const auto why = refused.find(relative); why != refused.end()) {
      ASSERT_FALSE(first.ok());
      EXPECT_NE(first.error().find(why->second), std::string::npos) << first.error();
      continue;
    }
    if (reactive_ports(relative)) {
      ASSERT_FALSE(first.ok());
      EXPECT_NE(first.error().find(" of port 1 has no resistance"), std::string::npos)
          << first.error();
      ++reactive;
      continue;
    }
    ASSERT_TRUE(first.ok()) << first.error();
    for (int port = 1; port <= first->port_count; ++port) {
      const auto read = read_touchstone_file(path, port);
      ASSERT_TRUE(read.ok()) << read.error();
      EXPECT_EQ(read->frequency_hz, first->frequency_hz);
      EXPECT_EQ(read->port_count, first->port_count);
      ++ports;
    }
    const auto beyond = read_touchstone_file(path, first->port_count + 1);
    EXPECT_FALSE(beyond.ok());
  }
  EXPECT_GE(files, 80);
  EXPECT_EQ(reactive, 18);
  EXPECT_GT(ports, files);
}

TEST(TouchstoneRealFiles, HfssPortImpedancesAsScikitRfReadsThem) {
  const std::string path = std::string(skrf_dir) + "/io/tests/hfss_oneport.s1p";
  if (!fs::is_regular_file(path)) GTEST_SKIP() << "python3-scikit-rf is not installed";
  // skrf.Network(path).z at 750 GHz, against the file's 272.8 ohm there;
  // read against 50 ohm it would be 46.79 - j16.54.
  const auto read = read_touchstone_file(path);
  ASSERT_TRUE(read.ok()) << read.error();
  const auto loads = measured_loads(*read, {.port = 1, .at_mhz = {750000}}, path);
  ASSERT_TRUE(loads.ok()) << loads.error();
  EXPECT_NEAR((*loads)[0].r_ohm, 255.28312128188557, 1e-6 * 255.3);
  EXPECT_NEAR((*loads)[0].x_ohm, -90.25588801076509, 1e-6 * 90.3);
}

}  // namespace
}  // namespace host
