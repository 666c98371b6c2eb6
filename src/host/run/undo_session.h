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
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"
#include "host/run/program_copy.h"
#include "host/run/session_front.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/queue.h"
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
      : front_(front), copy_spacing_(copy_spacing) {}
  UndoSession(const UndoSession&) = delete;
  UndoSession& operator=(const UndoSession&) = delete;

  // The end of the program (menu choice L) is a step like any other: the
  // session stands after it, shows it (SessionFront::show_ended) and waits,
  // and an undo takes it back. Without this the run ends there.
  void keep_end_as_a_step() { end_is_a_step_ = true; }

  // How replayed keys draw their pixels: deferred by default, since the
  // screens of a replay are replaced before anyone sees them (the pixels
  // are flushed before the session shows a wait); eager draws them as live
  // keys are drawn.
  void set_replay_drawing(platform::PixelDrawing drawing) { replay_drawing_ = drawing; }

  // A step the user gave, taken at the next wait that needs one.
  void type(const Input& input) { inputs_.push_back({input, false, 0}); }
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
  std::size_t undo_steps() const;
  std::size_t redo_steps() const { return redo_.size(); }
  // The session written so that resume() comes back to the same screen
  // with the same steps to redo: the keys, then one {Undo} per step.
  std::string notation() const;
  // Takes the last key out of the session, as if it had never been typed
  // (the End of a run that a later run resumes before).
  void forget_last_key();

  // Keys typed by the host in one go share a block number; 0 is no block.
  using Block = std::uint32_t;
  // The keys kept (those before the session's position, then those redo
  // can put back) and the block of each, for a host that stores the session
  // a piece at a time; and how many keys at their start have stayed as they
  // were since the last call (the rest were undone and typed anew).
  const std::vector<platform::Key>& kept_keys() const { return timeline_; }
  const std::vector<Block>& kept_blocks() const { return blocks_; }
  // The measurement behind a block's keys, or null.
  const std::shared_ptr<const LoadSource>& block_source(Block block) const {
    return sources_[block];
  }
  std::size_t take_unchanged_keys();

  // The design as the calculator has told it so far.
  const DesignRecord& design() const { return design_; }

  // Copies kept, and how many undos started from one or from launch (for
  // tests and measurements).
  std::size_t copies() const { return checkpoints_.size(); }
  std::size_t copy_starts() const { return copy_starts_; }
  std::size_t launch_starts() const { return launch_starts_; }
  std::size_t replayed_keys() const { return replayed_keys_; }

 private:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  struct Pending {
    Input input;
    bool quiet;
    Block block;
  };
  struct WaitNote {
    platform::WaitKind kind = platform::WaitKind::key;
    platform::WaitPlace place = platform::WaitPlace::other;
    bool ended = false;  // the program has ended (End is a step)
    // Where a live undo from here goes (none: nowhere), and how many undos
    // lead from here to the start.
    std::size_t target = none;
    std::size_t depth = 0;
    bool main_menu() const { return place == platform::WaitPlace::main_menu; }
  };

  void wait_for_input(platform::WaitKind kind, platform::WaitPlace place) override;
  void printer_output(std::string_view bytes) override;
  void bell() override;
  void loads_entered(std::span<const platform::LoadPoint> points) override;
  void section_computed(const platform::SectionNote& note) override;
  void results_kept() override { design_.results_kept(); }
  void results_dropped() override { design_.results_dropped(); }

  int run_from(bool again);
  void queue(const std::vector<Input>& inputs, bool quiet,
             std::shared_ptr<const LoadSource> source);
  void note_wait(std::size_t at, WaitNote note);
  std::size_t undo_target(std::size_t at, Block block) const;
  void keep_checkpoint(std::size_t at, platform::WaitPlace place);
  void take(platform::Key key, bool quiet);
  bool step(const Pending& what);  // false when there is nothing to undo or redo
  bool undo(Block block);
  bool stand_at_end();
  void draw_as(bool quiet) const;

  SessionFront& front_;
  bool end_is_a_step_ = false;
  platform::Queue<Pending> inputs_;
  // The keys of the session: those before the session's position, then
  // those redo can put back; each key's block beside it.
  std::vector<platform::Key> timeline_;
  std::vector<Block> blocks_;
  // Where the run of keys of each key's block begins: an undo passes over
  // the waits inside a block at once, not one by one.
  std::vector<std::size_t> run_starts_;
  std::size_t position_ = 0;
  std::size_t unchanged_keys_ = none;  // since take_unchanged_keys, `none`: all
  // The measurement behind each block; entry 0 (no block) is null.
  std::vector<std::shared_ptr<const LoadSource>> sources_{nullptr};
  // waits_[n]: the wait that took key n; known up to the end of the
  // timeline, since the same keys always bring the same waits.
  std::vector<WaitNote> waits_;
  // Where each redo goes; the last is the next.
  std::vector<std::size_t> redo_;
  DesignRecord design_;
  // Copies of the program at the waits of menus, by the keys taken before.
  struct Checkpoint {
    std::size_t at;
    ProgramCopy program;
    DesignRecord design;
  };
  std::size_t copy_spacing_;
  const Checkpoint* checkpoint_before(std::size_t at) const;  // the last at or before `at`
  std::vector<Checkpoint> checkpoints_;
  // The pixels of the last few checkpoints, which a new one shares when equal
  // (the oldest first).
  std::vector<std::shared_ptr<const platform::PixelPlane>> recent_pixels_;
  const ProgramCopy* settle_ = nullptr;  // restored again at the next wait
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
