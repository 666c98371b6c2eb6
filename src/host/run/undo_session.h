// Undo and redo for every host. The program has no undo of its own and
// needs none: it is deterministic, so the session keeps the keys it took,
// grouped by the wait that took them, and undo brings the program back to
// where the kept keys without the last group lead. On the way the session
// copies the program at the waits of its menus (sparsely: see
// default_copy_spacing); an undo restores the last copy at or before its
// target and types only the kept keys after it, or starts a fresh program
// when no copy lies before the target. While it replays, nothing reaches
// the host: no printer line, no bell, no screen shown or logged.
//
// Keys the host types for the user in one go (a measurement's loads, a key
// script to start from) are one step: an undo takes them back at once. The
// session also keeps the design the calculator tells of (design_record.h),
// with every copy, so it follows undo and redo too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"
#include "host/keys/session_listener.h"
#include "host/run/copy_history.h"
#include "host/run/program_copy.h"
#include "host/run/session_front.h"
#include "host/run/step_queue.h"
#include "host/run/timeline.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace host {

class UndoSession final : private platform::Host {
 public:
  // A copy of the program at the first wait of a menu this many keys after
  // the last copy: an undo replays at most that many keys and what led from
  // the menu to its target (a dialogue's answers), and a copy costs 3 KB
  // when its pixels equal those of a recent copy, 300 KB when not. A
  // spacing of 0 keeps none.
  static constexpr std::size_t default_copy_spacing = 128;

  explicit UndoSession(SessionFront& front, std::size_t copy_spacing = default_copy_spacing)
      : front_(front), copies_(copy_spacing) {}
  UndoSession(const UndoSession&) = delete;
  UndoSession& operator=(const UndoSession&) = delete;

  // The end of the program (menu choice L) is a step like any other: the
  // session stands after it, shows it (SessionFront::show_ended) and waits,
  // and an undo takes it back. Without this the run ends there.
  void keep_end_as_a_step() { end_is_a_step_ = true; }

  // Told what happens to the session from now on (session_listener.h); the
  // listener stays the caller's and must outlive the session's runs.
  void listen(SessionListener& listener) { listeners_.push_back(&listener); }

  // How replayed keys draw their pixels: deferred by default, since the
  // screens of a replay are replaced before anyone sees them (the pixels
  // are flushed before the session shows a wait); eager draws them as live
  // keys are drawn.
  void set_replay_drawing(platform::PixelDrawing drawing) { replay_drawing_ = drawing; }

  // A step the user gave, taken at the next wait that needs one.
  void type(const Input& input) { push(input, false, 0); }
  // Steps the user gave, taken over whole (a key script of millions of
  // keys, queued without a copy).
  void type(std::vector<Input>&& inputs);
  // Steps the host types for the user, one undo step together; `source`
  // is the measurement whose loads they type, if they do.
  void type_block(const std::vector<Input>& inputs,
                  std::shared_ptr<const LoadSource> source = nullptr);
  // Steps of an earlier session, replayed before anything is shown.
  void resume(const std::vector<Input>& inputs);
  void resume_block(const std::vector<Input>& inputs,
                    std::shared_ptr<const LoadSource> source = nullptr);
  bool has_input() const { return !inputs_.empty(); }

  // Runs the program until it ends; returns its exit status.
  int run();
  // For a host that cannot sleep in SessionFront::await_input (the browser
  // page): it returns there without input, and the run ends with
  // exit_script_ended (or at End with exit_ok); once input came, this runs
  // on from where the session stood, the program back from the last copy
  // before it (as an undo starts it), not from launch.
  int run_on();

  // The steps undo can take back from here, and those redo can put back.
  std::size_t undo_steps() const { return timeline_.undo_steps(); }
  std::size_t redo_steps() const { return timeline_.redo_steps(); }
  // The session written so that resume() comes back to the same screen
  // with the same steps to redo: the keys, then one {Undo} per step.
  std::string notation() const { return timeline_.notation(); }
  // Takes the last key out of the session, as if it had never been typed
  // (the End of a run that a later run resumes before).
  void forget_last_key();

  using Block = Timeline::Block;
  // The keys kept, their blocks and where the session stands in them.
  const Timeline& timeline() const { return timeline_; }
  // How many keys at the start of the timeline have stayed as they were
  // since the last call (the rest were undone and typed anew).
  std::size_t take_unchanged_keys() { return timeline_.take_unchanged_keys(); }

  // The design as the calculator has told it so far.
  const DesignRecord& design() const { return design_; }
  // The Smith chart on the screen, as the calculator told it; none once a
  // key has taken the program on from it.
  const std::optional<platform::ChartNote>& chart() const { return chart_; }

  // Copies kept, and how many undos started from one or from launch (for
  // tests and measurements).
  std::size_t copies() const { return copies_.size(); }
  std::size_t copy_starts() const { return copy_starts_; }
  std::size_t launch_starts() const { return launch_starts_; }
  std::size_t replayed_keys() const { return replayed_keys_; }

 private:
  using Pending = StepQueue::Step;

  void wait_for_input(platform::WaitKind kind, platform::WaitPlace place) override;
  void printer_output(std::string_view bytes) override;
  void bell() override;
  void loads_entered(std::span<const platform::LoadPoint> points) override;
  void section_computed(const platform::SectionNote& note) override;
  void results_kept() override { design_.results_kept(); }
  void results_dropped() override { design_.results_dropped(); }
  void normalising_impedance_set(float ohm) override { design_.normalising_ohm = ohm; }
  void chart_drawn(const platform::ChartNote& chart) override { chart_ = chart; }

  int run_from(bool again);
  void type_next(const std::vector<Input>& inputs, bool quiet);
  void queue(const std::vector<Input>& inputs, bool quiet,
             std::shared_ptr<const LoadSource> source);
  void keep_copy(std::size_t at, platform::WaitPlace place);
  void take(platform::Key key, bool quiet);
  void push(const Input& input, bool quiet, Block block);
  void tell_typed(const Input* first, const Input* last, bool quiet, Block block);
  void meet_user();
  Pending next_input();
  bool step(const Pending& what);  // false when there is nothing to undo or redo
  void tell_stands();
  // A call of the front that may end the run (platform::end_run): noted, so
  // that an end the host made is not told as the program's own.
  template <typename Call>
  void to_front(Call call);
  bool stand_at_end();
  void draw_as(bool quiet) const;

  SessionFront& front_;
  bool end_is_a_step_ = false;
  StepQueue inputs_;
  std::vector<SessionListener*> listeners_;
  // Steps typed before the session first met the user (showed a wait,
  // printed, rang): told then, so that a run refused before it shows
  // anything has told nothing.
  std::vector<Pending> untold_;
  bool met_user_ = false;
  bool ended_by_host_ = false;
  Timeline timeline_;
  DesignRecord design_;
  std::optional<platform::ChartNote> chart_;
  CopyHistory copies_;
  // The copy the program started from, restored again at its first wait.
  std::optional<std::size_t> settle_;
  std::size_t copy_starts_ = 0;
  std::size_t launch_starts_ = 0;
  std::size_t replayed_keys_ = 0;
  std::size_t taken_ = 0;  // keys the running program has taken
  bool shown_ = false;     // this wait has been shown
  bool quiet_ = false;     // the program works on a replayed key
  platform::PixelDrawing replay_drawing_ = platform::PixelDrawing::deferred;
  platform::PixelDrawing live_drawing_ = platform::PixelDrawing::eager;  // as run() found it
};

}  // namespace host
