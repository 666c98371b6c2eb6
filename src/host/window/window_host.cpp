#include "host/window/window_host.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "host/base/result.h"
#include "host/design/design_match.h"
#include "host/design/design_outputs.h"
#include "host/design/parts_list.h"
#include "host/design/suggestions_file.h"
#include "host/files/key_recorder.h"
#include "host/files/printer_file.h"
#include "host/keys/key_table.h"
#include "host/measurement/measured_loads.h"
#include "host/os/stop_signals.h"
#include "host/readout/readout_json.h"
#include "host/readout/readout_table.h"
#include "host/run/review_tuning.h"
#include "host/run/status_line.h"
#include "host/run/undo_session.h"
#include "host/session/session_keeper.h"
#include "host/window/dropped_file.h"
#include "host/window/finder_panel.h"
#include "host/window/library_hooks.h"
#include "host/window/screen_picture.h"
#include "host/window/signal_events.h"
#include "host/window/window_bell.h"
#include "host/window/window_keys.h"
#include "host/window/window_panel.h"
#include "host/window/window_screen.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace host {
namespace {

using platform::Key;

class WindowHost final : public SessionFront {
 public:
  explicit WindowHost(const WindowSettings& settings)
      : settings_(settings),
        printer_(settings.printer_path),
        recorder_(settings.record_path),
        design_(settings.design, report_maker(settings.finder.analysis), settings.finder.analysis),
        suggestions_(settings.suggestions_path, settings.finder),
        keeper_(settings.history_dir, settings.resumed),
        finder_(settings.finder) {
    status_.printer = settings.printer_path;
    // What the session takes is recorded and kept as it is taken, so that
    // --keys of the recording and a later --resume come to the same screen.
    if (!settings.record_path.empty()) session_.listen(recorder_);
    if (keeper_.keeping()) session_.listen(keeper_);
  }

  int run(const TypedAhead& typed);

  void show_wait(platform::WaitKind kind, platform::WaitPlace place) override;
  void await_input(platform::WaitKind kind) override;
  void print(std::string_view bytes) override {
    go_live();
    stop_or_break();
    printer_.write(bytes);
    stop_or_break();  // a printer that holds the run up is left to a signal
  }
  void ring() override {
    go_live();
    bell_.ring();
  }
  void save() override;

 private:
  // Fails with the reason when there is no screen to show.
  Result<void> open();
  void go_live();
  [[noreturn]] void end_run(int status);
  void handle(const SDL_Event& event);
  void key_down(const SDL_KeyboardEvent& event);
  void dropped_file(const char* path);
  void beep_and_tell(const std::string& message);
  void type(Key key);
  bool finder_took(Key key);
  bool tuned(Key key, bool shift);
  void show_finder(bool shown);
  void save_screen();
  void show_status();
  void show_readout();

  const WindowSettings& settings_;
  PrinterFile printer_;
  KeyRecorder recorder_;
  DesignOutputs design_;
  SuggestionsOutput suggestions_;
  SessionKeeper keeper_;
  UndoSession session_{*this};
  // The screen before the bell: the bell's device is closed first.
  WindowScreen screen_;
  WindowBell bell_;
  WindowKeys keys_;
  WindowPanel panel_;
  FinderPanel finder_;
  HostStatus status_;
  // The main menu waits for its choice: a dropped file is taken now.
  bool menu_waits_ = false;
  // The review of a result table waits: Up and Down tune the section.
  bool review_waits_ = false;
  // The session is live (the window opened), past the replay of a session
  // taken up.
  bool live_ = false;
  // The design may have changed since the panel's readout was made.
  bool readout_due_ = true;
};

Result<void> WindowHost::open() {
  if (auto opened = screen_.open(settings_.scale); !opened) return opened;
  SDL_StartTextInput();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  catch_lost_display();
  wake_on_stop_signals();
  printer_.warning().on_warning([this](const std::string& w) {
    status_.printer_fault = w;
    show_status();
  });
  const auto other = [this](const std::string& w) {
    status_.warning = w;
    show_status();
  };
  recorder_.warning().on_warning(other);
  design_.on_notice(other);
  suggestions_.warning().on_warning(other);
  keeper_.on_warning(other);
  show_status();
  return {};
}

void WindowHost::show_status() {
  status_.undo_steps = session_.undo_steps();
  status_.redo_steps = session_.redo_steps();
  screen_.set_title(window_title(status_));
}

int WindowHost::run(const TypedAhead& typed) {
  // The pixels are drawn when the screen is presented: keys typed ahead
  // draw only what their last screen shows.
  platform::set_pixel_drawing(platform::PixelDrawing::deferred);
  // A session taken up is replayed first, unseen; then what the host types
  // for the user, one step each: the measurement's loads, and the key
  // script to start from (its keys before and after each {Load}).
  if (settings_.resumed) resume_kept_session(*settings_.resumed, session_);
  for (const SessionPart& part : typed_parts(typed))
    session_.type_block(part.inputs, part.measurement);
  const int status = session_.run();
  if (settings_.resumed && !live_) {
    // The program ended on the way: not a session this program kept.
    std::fprintf(stderr,
                 "smithcalc: %s: the program ends before the last key; nothing is taken up\n",
                 settings_.resumed->path.c_str());
    return platform::exit_usage;
  }
  return status;
}

// The first moment the session meets the user: after the replay of a
// session taken up, before the first screen, printed line or bell. The
// window opens now, so that a session that cannot be taken up is refused
// before anything is shown.
void WindowHost::go_live() {
  if (live_) return;
  live_ = true;
  if (const auto opened = open(); !opened) {
    // What the program reports when the screen mode cannot be set; the
    // host's reason follows.
    std::fputs("Illegal function call\n", stderr);
    std::fprintf(stderr, "smithcalc: cannot open the window: %s\n", opened.error().c_str());
    std::fputs("smithcalc: without a display, try --headless --keys FILE\n", stderr);
    end_run(platform::exit_screen_failed);
  }
}

void WindowHost::end_run(int status) { platform::end_run(status); }

void WindowHost::show_wait(platform::WaitKind, platform::WaitPlace place) {
  go_live();
  menu_waits_ = place == platform::WaitPlace::main_menu;
  review_waits_ = place == platform::WaitPlace::review;
  if (menu_waits_) {
    design_.update(session_.design(), session_.design().normalising_ohm);
    suggestions_.update(session_.design(), session_.design().normalising_ohm);
  }
  readout_due_ = readout_due_ || menu_waits_ || review_waits_;
  // Keys queued (typed ahead, or a file's loads): a stop signal ends the
  // run (see stop_or_break), and the screen is shown once they are taken,
  // at the wait that has none (await_input). Presenting each wait on the
  // way would cost more than the program's own work.
  if (session_.has_input()) {
    stop_or_break();
    return;
  }
  show_status();
  show_readout();
  screen_.present(panel_);
}

// The readout of the design as it stands at a main menu or a review, when
// the panel shows it.
void WindowHost::show_readout() {
  if (!readout_due_ || !panel_.shown(WindowPanel::readout)) return;
  readout_due_ = false;
  const auto readout =
      make_readout(session_.design(), session_.design().normalising_ohm, settings_.finder.analysis);
  panel_.set_rows(WindowPanel::readout, readout
                                            ? panel_rows(readout_table(*readout))
                                            : std::vector<std::string>{"Readout", "no loads yet"});
}

void WindowHost::await_input(platform::WaitKind kind) {
  go_live();
  // Take what has arrived without blocking, then sleep in SDL_WaitEvent
  // until a key is there: no CPU is used while the program waits.
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  for (;;) {
    if (stop_or_break(session_.has_input() ? std::nullopt : std::optional(kind))) type(break_key());
    if (session_.has_input()) break;
    show_status();
    screen_.present(panel_);
    bell_.close_when_done();
    if (bell_.sounding()) {
      // A bell sounds: wake when it has ended to close the device.
      if (SDL_WaitEventTimeout(&event, WindowBell::tail_ms)) handle(event);
      continue;
    }
    if (!SDL_WaitEvent(&event)) {
      std::fprintf(stderr, "smithcalc: the window lost its events: %s\n", SDL_GetError());
      end_run(platform::exit_screen_failed);
    }
    handle(event);
    while (!session_.has_input() && SDL_PollEvent(&event)) handle(event);
  }
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: end_run(platform::exit_ok);
    case SDL_KEYDOWN: key_down(event.key); break;
    case SDL_TEXTINPUT:
      for (const Key key : keys_.text_input(event.text.text)) type(key);
      break;
    case SDL_DROPFILE:
      dropped_file(event.drop.file);
      SDL_free(event.drop.file);
      break;
    case SDL_DROPTEXT: SDL_free(event.drop.file); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        screen_.redraw();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: screen_.redraw(); break;
    default: break;
  }
}

void WindowHost::key_down(const SDL_KeyboardEvent& event) {
  const KeyDown down = keys_.key_down(event.keysym);
  switch (down.action) {
    case KeyDownAction::type:
      if (!tuned(down.key, event.keysym.mod & KMOD_SHIFT)) type(down.key);
      break;
    case KeyDownAction::save_screen:
      if (!event.repeat) save_screen();
      break;
    case KeyDownAction::toggle_readout:
      if (event.repeat) break;
      panel_.toggle(WindowPanel::readout);
      show_readout();
      break;
    case KeyDownAction::nothing: break;
  }
}

// A measurement dropped on the window does what --load does, with the
// command line's --port and --at or their defaults, as if the user had
// typed its loads at the main menu.
void WindowHost::dropped_file(const char* path) {
  if (!menu_waits_ || session_.has_input()) {
    beep_and_tell(std::string(path) + ": a measurement is taken only while the main menu waits");
    return;
  }
  const auto dropped = read_dropped_measurement(path, settings_.drop_choice, stop_signal_fd());
  if (!dropped) {
    beep_and_tell(dropped.error());
    return;
  }
  session_.type_block(dropped->inputs, dropped->source);
  menu_waits_ = false;
  status_.loaded = dropped->words;
}

void WindowHost::beep_and_tell(const std::string& message) {
  std::fprintf(stderr, "smithcalc: %s\n", message.c_str());
  ring();
}

// F2 at the main menu opens the match finder in the panel; while it is
// open it takes its keys, and any other closes it and goes on to the
// program. Enter types the chosen proposal as one step, as a dropped
// measurement's loads are typed (the recording and the kept session hear
// it from the session).
bool WindowHost::finder_took(Key key) {
  if (!finder_.is_open()) {
    if (key != key_codes::ext(60) || !menu_waits_ || session_.has_input()) return false;
    finder_.open(session_.design(), session_.design().normalising_ohm);
    show_finder(true);
    return true;
  }
  switch (finder_.key(key)) {
    case FinderPanel::Answer::shown: show_finder(true); return true;
    case FinderPanel::Answer::closed: show_finder(false); return true;
    case FinderPanel::Answer::not_mine: show_finder(false); return false;
    case FinderPanel::Answer::apply: break;
  }
  show_finder(false);
  const auto keys = parse_inputs(proposal_keys(*finder_.chosen()));
  if (!keys) return true;
  session_.type_block(*keys);
  menu_waits_ = false;
  return true;
}

// Up and Down at the review of a section: its last value 1 % up or down
// (with Shift 10 %), by undoing the value and typing the new one, so that
// the table follows at once and every step stays a real, undoable key.
// The title says what the part now is.
bool WindowHost::tuned(Key key, bool shift) {
  if (!review_waits_) return false;
  const auto tuned = type_tuning(session_, key, shift);
  if (!tuned) return false;
  review_waits_ = false;
  status_.tuned = part_words(*tuned);
  return true;
}

void WindowHost::show_finder(bool shown) {
  if (shown) panel_.set_rows(WindowPanel::finder, finder_.rows());
  if (panel_.shown(WindowPanel::finder) != shown) panel_.toggle(WindowPanel::finder);
}

void WindowHost::type(Key key) {
  if (finder_took(key)) return;
  session_.type(keyboard_input(key));
}

// Ctrl+S: the design's five files beside the pictures; the title says
// where, or why nothing was saved, standard error what was left out or not
// written.
void WindowHost::save() {
  const DesignOutputs::Saved saved =
      design_.save_numbered(session_.design(), session_.design().normalising_ohm);
  if (!saved.problems.empty()) beep_and_tell(saved.problems);
  status_.design_fault = saved.names.empty() ? saved.problems : "";
  if (saved.names.empty()) {
    show_status();
    return;
  }
  std::error_code ignored;
  status_.design =
      (std::filesystem::absolute(".", ignored).lexically_normal() / saved.names).string();
  show_status();
}

void WindowHost::save_screen() {
  const auto where = save_screen_picture();
  if (!where) {
    std::fprintf(stderr, "smithcalc: %s\n", where.error().c_str());
    return;
  }
  std::fprintf(stderr, "smithcalc: the screen is saved in %s\n", where->c_str());
  status_.picture = *where;
  show_status();
}

}  // namespace

int run_window(const WindowSettings& settings, const TypedAhead& typed) {
  WindowHost window(settings);
  return window.run(typed);
}

}  // namespace host
