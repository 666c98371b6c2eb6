// The design model against the calculator's own table: random designs of
// all thirteen sections with random values on random loads, typed into the
// real program through an undo session (keeping some sections, dropping
// others, undoing some), and at every one of the table's frequencies the
// model's impedance, from the loads and the kept sections the session
// tells of, is the one the table holds.
//
// Tolerance: float_bound.h, the float roundings the calculator makes,
// each weighted by the model's own sensitivity to it.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "float_bound.h"
#include "host/keys/key_notation.h"
#include "host/network/section_model.h"
#include "host/run/undo_session.h"
#include "random_design.h"
#include "state/program_state.h"
#include "support/environment.h"

namespace host {
namespace {

using platform::SectionNote;
using testing_support::from_environment;

TEST(DesignModel, AgreesWithTheTableOfRandomDesigns) {
  const std::uint64_t seed = from_environment("SMITHCALC_DESIGN_SEED", 20261224);
  const std::uint64_t sessions = from_environment("SMITHCALC_DESIGN_SESSIONS", 400);
  Dice dice{std::mt19937_64(seed)};
  int compared = 0;
  int kinds_kept[14] = {};
  int not_finite = 0;
  for (std::uint64_t n = 0; n < sessions; ++n) {
    const std::string keys = random_session(dice);
    SCOPED_TRACE("session " + std::to_string(n) + " of seed " + std::to_string(seed) + ": " + keys);
    const auto inputs = parse_inputs(keys);
    ASSERT_TRUE(inputs) << inputs.error();
    QuietFront front;
    UndoSession session(front);
    for (const Input& input : *inputs) session.type(input);
    ASSERT_EQ(session.run(), platform::exit_script_ended);
    const DesignRecord& design = session.design();
    ASSERT_FALSE(design.computed) << "the session ended at a main menu";
    ASSERT_EQ(design.loads.size(), static_cast<std::size_t>(smith::state.point_count));
    for (const SectionNote& s : design.sections) ++kinds_kept[static_cast<int>(s.kind)];
    for (std::size_t i = 0; i < design.loads.size(); ++i) {
      const platform::LoadPoint& load = design.loads[i];
      const Impedance table(smith::state.load_r[i + 1], smith::state.load_x[i + 1]);
      if (!std::isfinite(table.real()) || !std::isfinite(table.imag())) {
        ++not_finite;  // the calculator overflowed or divided by zero there
        continue;
      }
      const Impedance model =
          design_impedance(design.sections, load.freq_mhz, {load.r_ohm, load.x_ohm});
      const double allowed = float_bound(design.sections, load.freq_mhz, {load.r_ohm, load.x_ohm});
      ASSERT_LE(std::abs(model - table), allowed) << "point " << i + 1 << " at " << load.freq_mhz
                                                  << " MHz: model " << model << ", table " << table;
      ++compared;
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_LT(not_finite, compared / 50) << "too few points the calculator could compute";
  for (int kind = 1; kind <= 13; ++kind)
    EXPECT_GT(kinds_kept[kind], 10) << "section kind " << kind << " was seldom kept";
}

}  // namespace
}  // namespace host
