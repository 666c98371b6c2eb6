// The recording of a session whose loads came from measurements: {Load}
// for each block typed from the one measurement a replay can load, the
// keys of other blocks as they are, and an end, said, before the loads of
// a second measurement, which no replay could type whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/files/key_recorder.h"
#include "host/keys/key_notation.h"
#include "support/measured_file.h"

namespace host {
namespace {

std::vector<Input> inputs(const char* notation) { return *parse_inputs(notation); }

TEST(KeyRecorder, MeasuredLoadsAreRecordedAsLoadUntilASecondMeasurement) {
  const std::string path = host_testing::make_temp_dir("recorder") + "/session.keys";
  const auto first = std::make_shared<const LoadSource>(measured_file("a.s1p", 1, ""));
  const auto same = std::make_shared<const LoadSource>(measured_file("a.s1p", 1, ""));
  const auto other_port = std::make_shared<const LoadSource>(measured_file("a.s1p", 2, ""));
  std::vector<std::string> warnings;
  {
    KeyRecorder recorder(path);
    recorder.warning().on_warning([&](const std::string& w) { warnings.push_back(w); });
    recorder.block_typed(inputs("C1\n7\n50\n0\n"), first, false);
    recorder.key_typed(inputs("A").front(), false);
    recorder.block_typed(inputs("DF100\nA"), nullptr, false);  // the finder's keys
    recorder.block_typed(inputs("C1\n7\n50\n0\n"), same, false);
    recorder.key_typed(Input(Step::undo), false);
    recorder.block_typed(inputs("C1\n7\n60\n0\n"), other_port, false);
    recorder.key_typed(inputs("L").front(), false);
  }
  EXPECT_EQ(host_testing::read_file(path), "{Load}ADF100\nA{Load}{Undo}");
  EXPECT_EQ(warnings, std::vector<std::string>{"cannot write the recording " + path +
                                               ": it ends before the loads of a.s1p: a replay "
                                               "loads one measurement (--load a.s1p)"});
}

}  // namespace
}  // namespace host
