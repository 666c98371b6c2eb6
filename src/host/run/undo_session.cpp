#include "host/run/undo_session.h"

#include <string_view>

#include "host/run/key_notation.h"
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

void UndoSession::resume(const std::vector<Input>& inputs) {
  for (const Input& input : inputs) inputs_.push_back({input, true});
}

int UndoSession::run() {
  for (bool again = false;; again = true) {
    // An undo starts from the last checkpoint before it, else from launch.
    const Checkpoint* from = again ? checkpoint_before(position_) : nullptr;
    taken_ = from ? from->at : 0;
    shown_ = false;
    // What the start-up does was done by the first start already.
    quiet_ = again;
    settle_ = from ? &from->program : nullptr;
    try {
      if (!from) {
        if (again) ++launch_starts_;
        return run_program(*this);
      }
      ++copy_starts_;
      return resume_program(*this, from->program);
    } catch (const Restart&) {
    }
  }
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
  const std::vector<std::shared_ptr<const platform::PixelPlane>> recent(recent_pixels_.begin(),
                                                                        recent_pixels_.end());
  checkpoints_.push_back({at, copy_program(place, recent)});
  const auto& pixels = checkpoints_.back().program.screen.pixels;
  if (recent_pixels_.empty() || recent_pixels_.back() != pixels) {
    std::erase(recent_pixels_, pixels);
    recent_pixels_.push_back(pixels);
    if (recent_pixels_.size() > recent_pixel_planes) recent_pixels_.pop_front();
  }
}

std::string UndoSession::notation() const {
  std::string text;
  for (const Key key : timeline_) text += key_to_notation(key);
  for (std::size_t k = 0; k < redo_.size(); ++k) text += "{Undo}";
  return text;
}

void UndoSession::note_wait(std::size_t at, WaitNote note) {
  if (at < waits_.size())
    waits_[at] = note;
  else
    waits_.push_back(note);
}

void UndoSession::take(Key key, bool quiet) {
  ++taken_;
  shown_ = false;
  quiet_ = quiet;
  platform::push_key(key);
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
    if (at < position_) return take(timeline_[at], true);
    if (at > position_) throw Restart{};
    // The program stands where the session is.
    if (inputs_.empty() || !inputs_.front().quiet) {
      if (!shown_) {
        shown_ = true;
        front_.show_wait(kind, place);
      }
      if (inputs_.empty()) front_.await_input(kind);
      if (inputs_.empty()) platform::end_run(platform::exit_script_ended);
    }
    // Undo and redo only move the session; steps that follow one another
    // are all taken before the program is moved, once.
    while (!inputs_.empty() && inputs_.front().input.step != Step::key) {
      const Pending next = inputs_.front();
      inputs_.pop_front();
      if (!step(next.input.step) && !next.quiet) front_.ring();
    }
    if (position_ != at || inputs_.empty()) continue;
    const Pending next = inputs_.front();
    inputs_.pop_front();
    // A new key: what redo could put back is gone.
    timeline_.resize(position_);
    waits_.resize(position_ + 1);
    redo_.clear();
    while (!checkpoints_.empty() && checkpoints_.back().at > position_) checkpoints_.pop_back();
    timeline_.push_back(next.input.key);
    ++position_;
    return take(next.input.key, next.quiet);
  }
}

bool UndoSession::step(Step what) {
  if (what == Step::undo) return undo();
  if (redo_.empty()) return false;
  position_ = redo_.back();
  redo_.pop_back();
  return true;
}

bool UndoSession::undo() {
  const std::size_t here = position_;
  const WaitNote& now = waits_[here];
  std::size_t back = here;
  const auto find = [&](auto fits) {
    while (back > 0)
      if (fits(waits_[--back])) return true;
    return false;
  };
  bool found = false;
  if (now.kind == WaitKind::line_continue)
    // Part of a line typed: back to its start.
    found = find([](const WaitNote& w) { return w.kind == WaitKind::line_start; });
  else if (now.main_menu())
    // At the main menu: the whole of the last action.
    found = find([](const WaitNote& w) { return w.main_menu(); });
  else
    // In a dialogue: the last answer, a line or a key.
    found = find([](const WaitNote& w) { return w.kind != WaitKind::line_continue; });
  if (!found) return false;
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

}  // namespace host
