// The cable table and cables given by their figures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/network/cables.h"

namespace host {
namespace {

// The compilations' figures in dB per 100 ft at 30 and 150 MHz.
struct DataSheet {
  const char* name;
  double z0, db_30, db_150, vf;
};
constexpr DataSheet sheets[] = {
    {"RG-58", 50, 2.47, 5.63, 0.66},       {"RG-8X", 50, 1.96, 4.53, 0.80},
    {"RG-8", 50, 1.08, 2.53, 0.66},        {"RG-213", 50, 1.08, 2.53, 0.66},
    {"Belden 9913", 50, 0.68, 1.58, 0.84}, {"LMR-240", 50, 1.3, 3.0, 0.84},
    {"LMR-400", 50, 0.7, 1.5, 0.85},       {"LMR-600", 50, 0.4, 1.0, 0.87},
    {"RG-59", 75, 1.79, 4.11, 0.66},       {"RG-174", 50, 4.56, 10.3, 0.66},
};

TEST(Cables, TableReproducesBothDataSheetFigures) {
  ASSERT_EQ(cable_table().size(), std::size(sheets));
  for (const DataSheet& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    const auto cable = cable_named(sheet.name);
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->name, sheet.name);
    EXPECT_EQ(cable->z0_ohm, sheet.z0);
    EXPECT_EQ(cable->velocity_factor, sheet.vf);
    // 100 ft is 30.48 m.
    EXPECT_NEAR(cable->loss_db_per_m(30e6) * 30.48, sheet.db_30, 1e-12);
    EXPECT_NEAR(cable->loss_db_per_m(150e6) * 30.48, sheet.db_150, 1e-12);
    // Between them the loss rises, slower than f and faster than sqrt(f)
    // would take it from 30 MHz for a cable whose dielectric loses too.
    const double at_70 = cable->loss_db_per_m(70e6) * 30.48;
    EXPECT_GT(at_70, sheet.db_30);
    EXPECT_LT(at_70, sheet.db_150);
    EXPECT_NEAR(cable->alpha_np_per_m(14e6) * 20 / std::log(10.0), cable->loss_db_per_m(14e6),
                1e-15);
  }
}

TEST(Cables, NamesAndFigures) {
  struct Case {
    const char* given;
    const char* name;  // null: refused
    double z0 = 0, vf = 0, db_per_m_at_30 = 0;
  };
  const Case cases[] = {
      {"RG-213", "RG-213", 50, 0.66, 1.08 / 30.48},
      {"rg213", "RG-213", 50, 0.66, 1.08 / 30.48},
      {"belden 9913", "Belden 9913", 50, 0.84, 0.68 / 30.48},
      {"Belden-9913", "Belden 9913", 50, 0.84, 0.68 / 30.48},
      {"lmr400", "LMR-400", 50, 0.85, 0.7 / 30.48},
      // One figure: the conductor's loss alone, as sqrt(f) from it.
      {"75,0.8,6@10", "75,0.8,6@10", 75, 0.8, 0.06 * std::sqrt(3.0)},
      {"50,0.66,3.5@30,8.1@150", "50,0.66,3.5@30,8.1@150", 50, 0.66, 0.035},
      {"RG-2130", nullptr},
      {"", nullptr},
      {"50,0.66", nullptr},
      {"50,0.66,3.5", nullptr},
      {"50,0.66,3.5@0", nullptr},
      {"50,1.2,3.5@30", nullptr},
      {"0,0.66,3.5@30", nullptr},
      {"50,0.66,-1@30", nullptr},
      {"50,0.66,3.5@30,8@30", nullptr},
      {"50,0.66,3.5@30,", nullptr},
      {"50,0.66,nan@30", nullptr},
      {"50,0.66,1e999@30", nullptr},
      {"50 ,0.66,3.5@30", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const auto cable = cable_named(c.given);
    if (!c.name) {
      EXPECT_FALSE(cable);
      continue;
    }
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->name, c.name);
    EXPECT_EQ(cable->z0_ohm, c.z0);
    EXPECT_EQ(cable->velocity_factor, c.vf);
    EXPECT_NEAR(cable->loss_db_per_m(30e6), c.db_per_m_at_30, 1e-12);
  }
}

TEST(Cables, LossNeverNegativeFarAboveTheFit) {
  // The fit of LMR-400's rounded figures bends down: far above them it
  // would give a gain.
  const auto cable = cable_named("LMR-400");
  ASSERT_TRUE(cable);
  EXPECT_LT(cable->b_db_per_m, 0);
  EXPECT_EQ(cable->loss_db_per_m(1e12), 0);
  EXPECT_EQ(cable->loss_db_per_m(0), 0);
}

}  // namespace
}  // namespace host
