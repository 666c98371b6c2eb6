// The Smith chart in words: the points counted, those within the VSWR
// circle by the stated SWR of their impedances, and the readout's figures
// of the nearest and the farthest point and of the band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/readout/chart_words.h"

namespace host {
namespace {

struct Case {
  const char* what;
  std::vector<platform::LoadPoint> points;
  float vswr;
  double ohm;
  std::vector<std::string> words;
};

TEST(ChartWords, CountCircleAndFigures) {
  const Case cases[] = {
      {"no loads yet", {}, 3, 50, {"Smith chart at 50 ohm: no points.", "SWR circle 3."}},
      // SWR 1 is on a circle of 1, the single pixel at the centre.
      {"one matched point",
       {{7.1f, 50, 0}},
       1,
       50,
       {"Smith chart at 50 ohm: 1 point, in blue.", "SWR circle 1: the point inside it.",
        "Lowest SWR 1.00 at point 1, 7.100000 MHz, 50.00 +j0.00 ohm."}},
      {"one point outside",
       {{14.2f, 10, -20}},
       3,
       50,
       {"Smith chart at 50 ohm: 1 point, in blue.", "SWR circle 3: the point outside it.",
        "Lowest SWR 5.83 at point 1, 14.200000 MHz, 10.00 -j20.00 ohm."}},
      // SWR 1, 1.8 and 5 against 50 ohm; against 75 ohm 1.5, 1.2 and 7.5.
      {"some inside",
       {{7, 50, 0}, {7.1f, 90, 0}, {7.2f, 10, 0}},
       3,
       50,
       {"Smith chart at 50 ohm: 3 points joined in order, point 1 in blue.",
        "SWR circle 3: 2 of the 3 points inside it.",
        "Lowest SWR 1.00 at point 1, 7.000000 MHz, 50.00 +j0.00 ohm; highest 5.00 at point 3, "
        "7.200000 MHz.",
        "SWR 2 or less over <7.000000-7.106250, 106.2 kHz."}},
      {"all outside, at 75 ohm",
       {{7, 50, 0}, {7.1f, 90, 0}, {7.2f, 10, 0}},
       1.1f,
       75,
       {"Smith chart at 75 ohm: 3 points joined in order, point 1 in blue.",
        "SWR circle 1.1: all 3 points outside it.",
        "Lowest SWR 1.20 at point 2, 7.100000 MHz, 90.00 +j0.00 ohm; highest 7.50 at point 3, "
        "7.200000 MHz.",
        "SWR 2 or less over <7.000000-7.112698, 112.7 kHz."}},
      // A negative resistance reflects more than it receives, and -50 ohm
      // has no finite reflection: neither is within a circle, nor the
      // lowest, and -50 ohm is not the highest either.
      {"reflections of 1 and more",
       {{3.5f, -20, 0}, {3.6f, -50, 0}, {3.7f, 25, 0}},
       3,
       50,
       {"Smith chart at 50 ohm: 3 points joined in order, point 1 in blue.",
        "SWR circle 3: 1 of the 3 points inside it.",
        "Lowest SWR 2.00 at point 3, 3.700000 MHz, 25.00 +j0.00 ohm; highest inf at point 1, "
        "3.500000 MHz.",
        "SWR 2 or less over 3.700000->3.700000, 0.0 kHz."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignRecord design;
    if (!c.points.empty()) design.loads_entered(c.points, nullptr);
    EXPECT_EQ(chart_words({c.points, c.vswr}, c.ohm, make_readout(design, c.ohm, {})), c.words);
  }
}

}  // namespace
}  // namespace host
