// A file dropped on the window is read with the command line's --port and
// --at: the keys of its load entry, a copy for the kept session, and what
// the title says was taken.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "host/keys/key_notation.h"
#include "host/window/dropped_file.h"

namespace host {
namespace {

std::string notation(const std::vector<Input>& inputs) {
  std::string text;
  for (const Input& input : inputs) text += input_to_notation(input);
  return text;
}

TEST(DroppedFile, ReadWithThePortAndFrequenciesOfTheCommandLine) {
  const std::string dir = host_testing::make_temp_dir("drop");
  // S22 is 1/3 at both frequencies: 100 ohm against 50.
  const char* two_port =
      "# MHz S RI R 50\n"
      "10 0.9 0 0.1 0 0.1 0 0.333333333333333333 0\n"
      "20 0.9 0 0.1 0 0.1 0 0.333333333333333333 0\n";
  host_testing::write_file(dir + "/amp.s2p", two_port);
  const auto dropped = read_dropped_measurement(dir + "/amp.s2p", {2, {10, 15}}, -1);
  ASSERT_TRUE(dropped) << dropped.error();
  EXPECT_EQ(notation(dropped->inputs), "C2\n10\n100\n0\n15\n100\n0\n");
  EXPECT_EQ(dropped->words, "amp.s2p port 2 at 10, 15 MHz");
  EXPECT_EQ(dropped->source->name, dir + "/amp.s2p");
  EXPECT_EQ(dropped->source->port, 2);
  EXPECT_EQ(dropped->source->text, two_port);

  // The defaults: port 1, the file's own frequencies.
  const auto plain = read_dropped_measurement(dir + "/amp.s2p", {}, -1);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(plain->words, "amp.s2p port 1 at 10, 20 MHz");
  // S11 of 0.9: (1.9 / 0.1) * 50 ohm.
  EXPECT_EQ(notation(plain->inputs), "C2\n10\n950\n0\n20\n950\n0\n");

  // What cannot be taken is told, the file named.
  const auto outside = read_dropped_measurement(dir + "/amp.s2p", {1, {30}}, -1);
  ASSERT_FALSE(outside);
  EXPECT_TRUE(outside.error().starts_with(dir + "/amp.s2p")) << outside.error();
  const auto missing = read_dropped_measurement(dir + "/none.s1p", {}, -1);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), dir + "/none.s1p: cannot be read: No such file or directory");
}

}  // namespace
}  // namespace host
