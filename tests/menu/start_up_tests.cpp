// The program state at the first wait of a run: every start value.
#include <gtest/gtest.h>

#include <numbers>

#include "host/run/program_run.h"
#include "platform/host.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/fake_host.h"

namespace {

using smith::state;

// The state as it is at the first wait of a run, which then ends.
struct FirstWait {
  smith::ProgramState seen;
  int colour = -1;
  testing_support::FakeHost host;

  FirstWait() {
    host.on_wait = [this](platform::WaitKind) {
      seen = state;
      colour = smith::current_colour();
      platform::end_run(platform::exit_ok);
    };
  }
};

TEST(StartUp, SetsTheRegistersAndDefaults) {
  FirstWait first;
  ASSERT_EQ(host::run_program(first.host), 0);
  const smith::ProgramState& s = first.seen;
  EXPECT_EQ(s.h_res, 640);
  EXPECT_EQ(s.v_res, 480);
  EXPECT_EQ(s.correction_factor, 1);
  EXPECT_EQ(s.aspect_factor, 0.75f);
  EXPECT_EQ(s.pi_value, 3.14159f);
  EXPECT_NE(s.pi_value, static_cast<float>(std::numbers::pi));
  EXPECT_EQ(s.vswr_value, 3);
  EXPECT_EQ(s.vswr_text, "3");
  EXPECT_EQ(s.num_reg, 3);
  EXPECT_EQ(s.chart_z0, 50);
  EXPECT_EQ(s.demo_point_count, 15);
  EXPECT_EQ(first.colour, 7);
  EXPECT_EQ(first.host.printed, "");
}

TEST(StartUp, LeavesEverythingElseZeroOrEmpty) {
  FirstWait first;
  ASSERT_EQ(host::run_program(first.host), 0);
  const smith::ProgramState& s = first.seen;
  EXPECT_EQ(s.point_count, 0);
  EXPECT_EQ(s.printer_on, 0);
  EXPECT_EQ(s.section_choice, 0);
  EXPECT_EQ(s.last_l_uh, 0);
  EXPECT_EQ(s.last_c_pf, 0);
  EXPECT_EQ(s.last_r_ohm, 0);
  EXPECT_EQ(s.line_z0, 0);
  EXPECT_EQ(s.line_vf, 0);
  EXPECT_EQ(s.line_len, 0);
  EXPECT_EQ(s.chart_z0_text, "");
  EXPECT_EQ(s.key_text, "");
  for (int i = 0; i < smith::point_slots; ++i) {
    EXPECT_EQ(s.freq[i], 0);
    EXPECT_EQ(s.load_r[i], 0);
    EXPECT_EQ(s.load_x[i], 0);
    EXPECT_EQ(s.new_r[i], 0);
    EXPECT_EQ(s.new_x[i], 0);
  }
  EXPECT_EQ(s.section_names[0], "");
}

TEST(StartUp, EveryRunStartsFromTheDefaults) {
  // A run that changed the state leaves nothing behind for the next one.
  state.chart_z0 = 75;
  state.printer_on = 1;
  state.point_count = 4;
  FirstWait first;
  ASSERT_EQ(host::run_program(first.host), 0);
  EXPECT_EQ(first.seen.chart_z0, 50);
  EXPECT_EQ(first.seen.printer_on, 0);
  EXPECT_EQ(first.seen.point_count, 0);
}

}  // namespace
