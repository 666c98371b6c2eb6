#include "host/run/undo_session.h"

#include <algorithm>
#include <string_view>

#include "host/keys/key_notation.h"
#include "host/run/program_run.h"

namespace host {
namespace {

using platform::Key;
using platform::WaitKind;
using platform::WaitPlace;

// Thrown from a wait to start the program again for an undo.
struct Restart {};

// A new checkpoint shares the pixels of one of this many before it.
constexpr std::size_t recent_pixel_planes = 8;

}  // namespace

void UndoSession::queue(const std::vector<Input>& inputs, bool quiet,
                        std::shared_ptr<const LoadSource> source) {
  const auto block = static_cast<Block>(sources_.size());
  sources_.push_back(std::move(source));
  for (const Input& input : inputs) inputs_.push_back({input, quiet, block});
}

void UndoSession::type_block(const std::vector<Input>& inputs,
                             std::shared_ptr<const LoadSource> source) {
  queue(inputs, false, std::move(source));
}

void UndoSession::resume(const std::vector<Input>& inputs) {
  for (const Input& input : inputs) inputs_.push_back({input, true, 0});
}

void UndoSession::resume_block(const std::vector<Input>& inputs,
                               std::shared_ptr<const LoadSource> source) {
  queue(inputs, true, std::move(source));
}

int UndoSession::run() { return run_from(false); }

int UndoSession::run_on() {
  // Undo and redo at the head only move the session: taken here, the
  // program starts once, from the copy before where they lead.
  while (!inputs_.empty() &&
         (inputs_.front().input.step == Step::undo || inputs_.front().input.step == Step::redo)) {
    const Pending next = inputs_.front();
    inputs_.pop_front();
    if (!step(next) && !next.quiet) front_.ring();
  }
  return run_from(true);
}

int UndoSession::run_from(bool again) {
  // The drawing is left as it was found, however the run ends.
  struct DrawingBack {
    platform::PixelDrawing drawing = platform::pixel_drawing();
    ~DrawingBack() { platform::set_pixel_drawing(drawing); }
  } drawing_back;
  live_drawing_ = drawing_back.drawing;
  for (;; again = true) {
    // An undo starts from the last checkpoint before it, else from launch.
    const Checkpoint* from = again ? checkpoint_before(position_) : nullptr;
    taken_ = from ? from->at : 0;
    shown_ = false;
    // What the start-up does was done by the first start already.
    quiet_ = again;
    draw_as(quiet_);
    settle_ = from ? &from->program : nullptr;
    design_ = from ? from->design : DesignRecord{};
    int status = platform::exit_ok;
    try {
      if (from) {
        ++copy_starts_;
        status = resume_program(*this, from->program);
      } else {
        if (again) ++launch_starts_;
        status = run_program(*this);
      }
    } catch (const Restart&) {
      continue;
    }
    if (status != platform::exit_ok || !end_is_a_step_ || !stand_at_end()) return status;
  }
}

// The program has ended with End. The session stands after it, as at a
// main-menu wait, until an undo takes the end back (true) or no more input
// comes (false: the run ends).
bool UndoSession::stand_at_end() {
  const std::size_t at = taken_;
  WaitNote note;
  note.place = WaitPlace::main_menu;
  note.ended = true;
  note_wait(at, note);
  shown_ = false;
  while (position_ == at) {
    if (inputs_.empty() || !inputs_.front().quiet) {
      draw_as(false);
      if (!shown_) {
        shown_ = true;
        front_.show_ended();
      }
      if (inputs_.empty()) front_.await_input(WaitKind::key);
      if (inputs_.empty()) return false;
    }
    const Pending next = inputs_.front();
    inputs_.pop_front();
    // Keys have nothing left to go to.
    if (next.input.step == Step::save) {
      if (!next.quiet) front_.save();
    } else if ((next.input.step == Step::key || !step(next)) && !next.quiet) {
      front_.ring();
    }
  }
  return true;
}

const UndoSession::Checkpoint* UndoSession::checkpoint_before(std::size_t at) const {
  for (auto checkpoint = checkpoints_.rbegin(); checkpoint != checkpoints_.rend(); ++checkpoint)
    if (checkpoint->at <= at) return &*checkpoint;
  return nullptr;
}

void UndoSession::keep_checkpoint(std::size_t at, WaitPlace place) {
  if (at == 0 || copy_spacing_ == 0 || place == WaitPlace::other) return;
  if (!checkpoints_.empty() && at < checkpoints_.back().at + copy_spacing_) return;
  // A menu's wait holds only the record and the screen, and nothing queued.
  if (platform::key_waiting()) return;
  checkpoints_.push_back({at, copy_program(place, recent_pixels_), design_});
  const auto& pixels = checkpoints_.back().program.screen.pixels;
  if (pixels && (recent_pixels_.empty() || recent_pixels_.back() != pixels)) {
    std::erase(recent_pixels_, pixels);
    recent_pixels_.push_back(pixels);
    if (recent_pixels_.size() > recent_pixel_planes) recent_pixels_.erase(recent_pixels_.begin());
  }
}

std::string UndoSession::notation() const {
  std::string text;
  for (const Key key : timeline_) text += key_to_notation(key);
  for (std::size_t k = 0; k < redo_.size(); ++k) text += "{Undo}";
  return text;
}

std::size_t UndoSession::take_unchanged_keys() {
  const std::size_t unchanged = std::min(unchanged_keys_, timeline_.size());
  unchanged_keys_ = none;
  return unchanged;
}

void UndoSession::forget_last_key() {
  if (position_ == 0 || position_ != timeline_.size()) return;
  --position_;
  unchanged_keys_ = std::min(unchanged_keys_, position_);
  timeline_.pop_back();
  blocks_.pop_back();
  run_starts_.pop_back();
  waits_.resize(position_ + 1);
  while (!checkpoints_.empty() && checkpoints_.back().at > position_) checkpoints_.pop_back();
}

// The wait an undo typed in `block` goes back to from wait `at`, or none:
// from inside a typed line its start; at a main menu the main menu before
// (the whole of the last action); in a dialogue the last answer. The waits
// inside another block are passed over, so that the block is one step.
std::size_t UndoSession::undo_target(std::size_t at, Block block) const {
  const WaitNote& now = waits_[at];
  for (std::size_t back = at; back-- > 0;) {
    const Block in = blocks_[back];
    if (back > 0 && in != 0 && in != block && blocks_[back - 1] == in) {
      back = run_starts_[back] + 1;  // on to the wait before the block, in one step
      continue;
    }
    const WaitNote& w = waits_[back];
    const bool fits = now.kind == WaitKind::line_continue ? w.kind == WaitKind::line_start
                      : now.main_menu()                   ? w.main_menu()
                                                          : w.kind != WaitKind::line_continue;
    if (fits) return back;
  }
  return none;
}

void UndoSession::note_wait(std::size_t at, WaitNote note) {
  if (at < waits_.size())
    waits_[at] = note;
  else
    waits_.push_back(note);
  WaitNote& noted = waits_[at];
  noted.target = undo_target(at, 0);
  noted.depth = noted.target == none ? 0 : waits_[noted.target].depth + 1;
}

std::size_t UndoSession::undo_steps() const {
  return position_ < waits_.size() ? waits_[position_].depth : 0;
}

void UndoSession::take(Key key, bool quiet) {
  ++taken_;
  shown_ = false;
  quiet_ = quiet;
  draw_as(quiet);
  platform::push_key(key);
}

void UndoSession::draw_as(bool quiet) const {
  platform::set_pixel_drawing(quiet ? replay_drawing_ : live_drawing_);
}

void UndoSession::wait_for_input(WaitKind kind, WaitPlace place) {
  const std::size_t at = taken_;
  if (settle_) {
    restore_program(*settle_);
    settle_ = nullptr;
  }
  note_wait(at, {kind, place});
  keep_checkpoint(at, place);
  for (;;) {
    if (at < position_) {
      ++replayed_keys_;
      return take(timeline_[at], true);
    }
    if (at > position_) throw Restart{};
    // The program stands where the session is.
    if (inputs_.empty() || !inputs_.front().quiet) {
      draw_as(false);
      if (!shown_) {
        shown_ = true;
        front_.show_wait(kind, place);
      }
      if (inputs_.empty()) front_.await_input(kind);
      if (inputs_.empty()) platform::end_run(platform::exit_script_ended);
    }
    // Undo and redo only move the session; steps that follow one another
    // are all taken before the program is moved, once. A save waits until
    // the program stands where the session is.
    while (!inputs_.empty() && inputs_.front().input.step != Step::key) {
      const Pending next = inputs_.front();
      if (next.input.step == Step::save && position_ != at) break;
      inputs_.pop_front();
      if (next.input.step == Step::save) {
        if (!next.quiet) front_.save();
        continue;
      }
      if (!step(next) && !next.quiet) front_.ring();
    }
    if (position_ != at || inputs_.empty()) continue;
    const Pending next = inputs_.front();
    inputs_.pop_front();
    // A new key: what redo could put back is gone.
    if (position_ < timeline_.size()) unchanged_keys_ = std::min(unchanged_keys_, position_);
    timeline_.resize(position_);
    blocks_.resize(position_);
    run_starts_.resize(position_);
    waits_.resize(position_ + 1);
    redo_.clear();
    while (!checkpoints_.empty() && checkpoints_.back().at > position_) checkpoints_.pop_back();
    timeline_.push_back(next.input.key);
    run_starts_.push_back(position_ > 0 && next.block != 0 && blocks_.back() == next.block
                              ? run_starts_.back()
                              : position_);
    blocks_.push_back(next.block);
    ++position_;
    return take(next.input.key, next.quiet);
  }
}

bool UndoSession::step(const Pending& what) {
  if (what.input.step == Step::undo) return undo(what.block);
  if (redo_.empty()) return false;
  position_ = redo_.back();
  redo_.pop_back();
  return true;
}

bool UndoSession::undo(Block block) {
  const std::size_t here = position_;
  const std::size_t back = block == 0 ? waits_[here].target : undo_target(here, block);
  if (back == none) return false;
  redo_.push_back(here);
  position_ = back;
  return true;
}

void UndoSession::printer_output(std::string_view bytes) {
  // A replayed line reached the paper when it was first printed.
  if (!quiet_) front_.print(bytes);
}

void UndoSession::bell() {
  if (!quiet_) front_.ring();
}

void UndoSession::loads_entered(std::span<const platform::LoadPoint> points) {
  // The loads come from the measurement of the block whose keys typed them.
  const Block block = taken_ > 0 && taken_ <= blocks_.size() ? blocks_[taken_ - 1] : 0;
  design_.loads_entered({points.begin(), points.end()}, sources_[block]);
}

void UndoSession::section_computed(const platform::SectionNote& note) {
  design_.section_computed(note);
}

}  // namespace host
