#include "host/run/undo_session.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "host/run/program_run.h"

namespace host {
namespace {

using platform::Key;
using platform::WaitKind;
using platform::WaitPlace;

// Thrown from a wait to start the program again for an undo.
struct Restart {};

}  // namespace

void UndoSession::queue(const std::vector<Input>& inputs, bool quiet,
                        std::shared_ptr<const LoadSource> source) {
  const Block block = timeline_.new_block(std::move(source));
  for (const Input& input : inputs) push(input, quiet, block);
}

void UndoSession::type(std::vector<Input>&& inputs) {
  if (!listeners_.empty()) {
    for (const Input& input : inputs) push(input, false, 0);
    return;
  }
  inputs_.push_run(std::move(inputs), false, 0);
}

void UndoSession::push(const Input& input, bool quiet, Block block) {
  inputs_.push_back({input, quiet, block});
  if (listeners_.empty()) return;
  if (met_user_)
    tell_typed(&input, &input + 1, quiet, block);
  else
    untold_.push_back({input, quiet, block});
}

void UndoSession::tell_typed(const Input* first, const Input* last, bool quiet, Block block) {
  for (SessionListener* listener : listeners_) {
    if (block == 0) {
      for (const Input* input = first; input != last; ++input) listener->key_typed(*input, quiet);
    } else {
      listener->block_typed({first, last}, timeline_.measurement(block), quiet);
    }
  }
}

UndoSession::Pending UndoSession::next_input() {
  const Pending next = inputs_.front();
  inputs_.pop_front();
  return next;
}

// What was typed before the session met the user, told now in order: each
// block at once.
void UndoSession::meet_user() {
  met_user_ = true;
  std::vector<Input> run;
  for (std::size_t k = 0; k < untold_.size();) {
    const Pending& first = untold_[k];
    std::size_t end = k + 1;
    while (first.block != 0 && end < untold_.size() && untold_[end].block == first.block) ++end;
    run.clear();
    for (std::size_t n = k; n < end; ++n) run.push_back(untold_[n].input);
    tell_typed(run.data(), run.data() + run.size(), first.quiet, first.block);
    k = end;
  }
  untold_ = {};
}

template <typename Call>
void UndoSession::to_front(Call call) {
  if (!met_user_) meet_user();
  // Left set when the call ends the run.
  ended_by_host_ = true;
  call();
  ended_by_host_ = false;
}

void UndoSession::tell_stands() {
  if (listeners_.empty()) return;
  if (!met_user_) meet_user();
  const std::size_t unchanged = timeline_.take_unchanged_keys();
  for (SessionListener* listener : listeners_) listener->stands(timeline_, unchanged);
}

void UndoSession::type_block(const std::vector<Input>& inputs,
                             std::shared_ptr<const LoadSource> source) {
  queue(inputs, false, std::move(source));
}

// Ahead of everything queued, as one block: what a step of the host types
// where it stands.
// The step itself was told as typed ({Match N}); its keys are not.
void UndoSession::type_next(const std::vector<Input>& inputs, bool quiet) {
  StepQueue rest;
  rest.push_run(std::vector<Input>(inputs), quiet, timeline_.new_block());
  for (; !inputs_.empty(); inputs_.pop_front()) rest.push_back(inputs_.front());
  inputs_ = std::move(rest);
}

void UndoSession::resume(const std::vector<Input>& inputs) {
  for (const Input& input : inputs) push(input, true, 0);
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
    const Pending next = next_input();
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
    // An undo starts from the last copy before it, else from launch.
    const auto index = again ? copies_.before(timeline_.position()) : std::nullopt;
    const CopyHistory::Copy* from = index ? &copies_[*index] : nullptr;
    taken_ = from ? from->at : 0;
    shown_ = false;
    // What the start-up does was done by the first start already.
    quiet_ = again;
    draw_as(quiet_);
    settle_ = index;
    design_ = from ? from->design : DesignRecord{};
    chart_.reset();  // copies are kept at menus' waits, never at the chart's
    int status = platform::exit_ok;
    ended_by_host_ = false;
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
    // The program ended on a key of the user's, by itself.
    if (!ended_by_host_ && !quiet_ && taken_ > 0)
      for (SessionListener* listener : listeners_) listener->ended();
    if (status != platform::exit_ok || !end_is_a_step_ || !stand_at_end()) return status;
  }
}

// The program has ended with End. The session stands after it, as at a
// main-menu wait, until an undo takes the end back (true) or no more input
// comes (false: the run ends).
bool UndoSession::stand_at_end() {
  const std::size_t at = taken_;
  timeline_.note_wait(at, WaitKind::key, WaitPlace::main_menu, true);
  shown_ = false;
  while (timeline_.position() == at) {
    if (inputs_.empty() || !inputs_.front().quiet) {
      draw_as(false);
      if (!shown_) {
        shown_ = true;
        tell_stands();
        to_front([&] { front_.show_ended(); });
      }
      if (inputs_.empty()) to_front([&] { front_.await_input(WaitKind::key); });
      if (inputs_.empty()) return false;
    }
    const Pending next = next_input();
    // Keys have nothing left to go to.
    if (next.input.step == Step::save) {
      if (!next.quiet) to_front([&] { front_.save(); });
    } else if (next.input.step == Step::match) {
      to_front([&] { front_.ring(); });
    } else if ((next.input.step == Step::key || !step(next)) && !next.quiet) {
      to_front([&] { front_.ring(); });
    }
  }
  return true;
}

void UndoSession::keep_copy(std::size_t at, WaitPlace place) {
  // A menu's wait holds only the record and the screen, and nothing queued.
  if (at == 0 || place == WaitPlace::other || !copies_.due(at) || platform::key_waiting()) return;
  copies_.keep(at, place, design_);
}

void UndoSession::forget_last_key() {
  timeline_.forget_last_key();
  copies_.drop_after(timeline_.position());
}

void UndoSession::take(Key key, bool quiet) {
  chart_.reset();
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
    // The program starts from a copy only at the wait it was copied at.
    assert(copies_[*settle_].at == at);
    restore_program(copies_[*settle_].program);
    settle_.reset();
  }
  timeline_.note_wait(at, kind, place);
  keep_copy(at, place);
  for (;;) {
    const std::size_t position = timeline_.position();
    if (at < position) {
      ++replayed_keys_;
      return take(timeline_.key(at), true);
    }
    if (at > position) throw Restart{};
    // The program stands where the session is.
    if (inputs_.empty() || !inputs_.front().quiet) {
      draw_as(false);
      if (!shown_) {
        shown_ = true;
        tell_stands();
        to_front([&] { front_.show_wait(kind, place); });
      }
      if (inputs_.empty()) to_front([&] { front_.await_input(kind); });
      if (inputs_.empty()) {
        ended_by_host_ = true;  // the input ran out
        platform::end_run(platform::exit_script_ended);
      }
    }
    // Undo and redo only move the session; steps that follow one another
    // are all taken before the program is moved, once. A save and a match
    // wait until the program stands where the session is.
    while (!inputs_.empty() && inputs_.front().input.step != Step::key) {
      const Step step_now = inputs_.front().input.step;
      const bool here_only = step_now == Step::save || step_now == Step::match;
      if (here_only && timeline_.position() != at) break;
      const Pending next = next_input();
      if (next.input.step == Step::save) {
        if (!next.quiet) to_front([&] { front_.save(); });
        continue;
      }
      if (next.input.step == Step::match) {
        std::vector<Input> keys;
        if (place == WaitPlace::main_menu)
          to_front([&] { keys = front_.match(next.input.proposal); });
        if (keys.empty())
          to_front([&] { front_.ring(); });
        else
          type_next(keys, next.quiet);
        continue;
      }
      if (!step(next) && !next.quiet) to_front([&] { front_.ring(); });
    }
    if (timeline_.position() != at || inputs_.empty()) continue;
    const Pending next = next_input();
    // A new key: what redo could put back is gone, and the copies after it.
    copies_.drop_after(at);
    timeline_.add(next.input.key, next.block);
    return take(next.input.key, next.quiet);
  }
}

bool UndoSession::step(const Pending& what) {
  const bool undo = what.input.step == Step::undo;
  if (!(undo ? timeline_.undo(what.block) : timeline_.redo())) return false;
  for (SessionListener* listener : listeners_) undo ? listener->undone() : listener->redone();
  return true;
}

void UndoSession::printer_output(std::string_view bytes) {
  // A replayed line reached the paper when it was first printed.
  if (!quiet_) to_front([&] { front_.print(bytes); });
}

void UndoSession::bell() {
  if (!quiet_) to_front([&] { front_.ring(); });
}

void UndoSession::loads_entered(std::span<const platform::LoadPoint> points) {
  // The loads come from the measurement of the block whose keys typed them.
  const Block block = taken_ > 0 ? timeline_.block_of(taken_ - 1) : 0;
  design_.loads_entered({points.begin(), points.end()}, timeline_.measurement(block));
}

void UndoSession::section_computed(const platform::SectionNote& note) {
  design_.section_computed(note);
}

}  // namespace host
