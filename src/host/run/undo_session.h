// Undo and redo for every host. The program has no undo of its own and
// needs none: it is deterministic, so the session keeps the keys it took,
// grouped by the wait that took them, and undo brings the program back to
// where the kept keys without the last group lead. On the way the session
// copies the program at the waits of its menus (sparsely: see
// default_copy_spacing); an undo restores the last copy at or before its
// target and types only the kept keys after it, or starts a fresh program
// when no copy lies before the target. While it replays, nothing reaches
// the host: no printer line, no bell, no screen shown or logged.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/run/input.h"
#include "host/run/program_copy.h"
#include "host/run/session_front.h"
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
      : front_(front), copy_spacing_(copy_spacing) {}
  UndoSession(const UndoSession&) = delete;
  UndoSession& operator=(const UndoSession&) = delete;

  // A step the user gave, taken at the next wait that needs one.
  void type(const Input& input) { inputs_.push_back({input, false}); }
  // Steps of an earlier session, replayed before anything is shown.
  void resume(const std::vector<Input>& inputs);
  bool has_input() const { return !inputs_.empty(); }

  // Runs the program until it ends; returns its exit status.
  int run();

  // The steps redo can put back: the undo position ("undo 3").
  std::size_t undo_steps() const { return redo_.size(); }
  // The session written so that resume() comes back to the same screen
  // with the same steps to redo: the keys, then one {Undo} per step.
  std::string notation() const;

  // Copies kept, and how many undos started from one or from launch (for
  // tests and measurements).
  std::size_t copies() const { return checkpoints_.size(); }
  std::size_t copy_starts() const { return copy_starts_; }
  std::size_t launch_starts() const { return launch_starts_; }

 private:
  struct Pending {
    Input input;
    bool quiet;
  };
  struct WaitNote {
    platform::WaitKind kind;
    platform::WaitPlace place;
    bool main_menu() const { return place == platform::WaitPlace::main_menu; }
  };

  void wait_for_input(platform::WaitKind kind, platform::WaitPlace place) override;
  void printer_output(std::string_view bytes) override;
  void bell() override;

  void note_wait(std::size_t at, WaitNote note);
  void keep_checkpoint(std::size_t at, platform::WaitPlace place);
  void take(platform::Key key, bool quiet);
  bool step(Step what);  // false when there is nothing to undo or redo
  bool undo();

  SessionFront& front_;
  std::deque<Pending> inputs_;
  // The keys of the session: those before the session's position, then
  // those redo can put back.
  std::vector<platform::Key> timeline_;
  std::size_t position_ = 0;
  // waits_[n]: the wait that took key n; known up to the end of the
  // timeline, since the same keys always bring the same waits.
  std::vector<WaitNote> waits_;
  // Where each redo goes; the last is the next.
  std::vector<std::size_t> redo_;
  // Copies of the program at the waits of menus, by the keys taken before.
  struct Checkpoint {
    std::size_t at;
    ProgramCopy program;
  };
  std::size_t copy_spacing_;
  const Checkpoint* checkpoint_before(std::size_t at) const;  // the last at or before `at`
  std::vector<Checkpoint> checkpoints_;
  // The pixels of the last few checkpoints, which a new one shares when equal.
  std::deque<std::shared_ptr<const platform::PixelPlane>> recent_pixels_;
  const ProgramCopy* settle_ = nullptr;  // restored again at the next wait
  std::size_t copy_starts_ = 0;
  std::size_t launch_starts_ = 0;
  std::size_t taken_ = 0;  // keys the running program has taken
  bool shown_ = false;     // this wait has been shown
  bool quiet_ = false;     // the program works on a replayed key
};

}  // namespace host
