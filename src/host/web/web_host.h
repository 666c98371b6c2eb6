// The browser host: the screen in a <canvas>, keys from the page's keydown
// events, the bell through Web Audio, the printer collected for download,
// the session kept in the browser's local storage so that a reload resumes.
// A page cannot sleep in a wait: the program runs until it waits for input
// and then ends; each key runs it on from the last copy the session kept
// (UndoSession::run_on), so that the page needs no way to pause a run.
// End (menu choice L) is a step like any other: the page stays at the stop
// notice, and an undo takes it back. The page's side is web/page*.js (loaded
// before the program, after the page_constants.js made from
// page_constants.h) and web/library.js (the functions the program calls);
// what the page calls is in web_exports.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/design/design_outputs.h"
#include "host/run/status_line.h"
#include "host/run/undo_session.h"
#include "host/session/stored_session.h"

namespace host {

// The browser's local storage, through the page.
class PageStorage final : public KeptItems {
 public:
  std::optional<std::string> recall(const std::string& name) override;
  bool keep(const std::string& name, std::string_view value) override;
  void forget(const std::string& name) override;
};

class WebHost final : public SessionFront {
 public:
  WebHost();

  UndoSession session{*this};
  // The program runs (it has not been broken off).
  bool running = false;
  // The main menu waits for its choice: a measurement is taken now.
  bool menu_waits = false;
  // The review of a result table waits: Up and Down tune the section.
  bool review_waits = false;
  // The last refusal or warning, for the page to show.
  std::string message;

  void show_wait(platform::WaitKind kind, platform::WaitPlace place) override;
  void show_ended() override;
  void await_input(platform::WaitKind kind) override;
  void print(std::string_view bytes) override;
  void ring() override;
  // Ctrl+S or Save design: the design's five files as downloads.
  void save() override;

  // Runs the program (from launch first, then on from where the session
  // stands) until it waits for input, or it ends.
  void run(bool first);
  // Input from the page, taken at once; nothing once the run has ended.
  void take(const Input& input);
  // The loads of a measurement, with the whole sweep behind them and its
  // file, kept with the session so that a reload brings the sweep back.
  void take_block(const std::vector<Input>& inputs, std::shared_ptr<const LoadSource> source);

  // The session an earlier page kept, replayed, or dropped with a notice.
  void resume_stored_session();
  // The run is over: a reload starts a new one.
  void forget_stored_session() { stored_.forget(); }
  void picture_saved(std::string_view name);
  void present();
  // Up or Down at a review (with Shift: 10 %): the section's last value
  // undone and typed again, the status line saying what the part now is;
  // false for any other key.
  bool tune(platform::Key key, bool shift);

 private:
  // `echoed`: the screen changed only by the character just typed.
  void shown(bool echoed);
  void show_text(bool echoed);
  void show_status();
  void show_plot();
  void show_readout();

  PageStorage storage_;
  StoredSession stored_{storage_};
  HostStatus status_;
  DesignChange plotted_;
  int next_design_number();

  // The last number of the design's files, also kept in the page's storage.
  static constexpr const char* design_number_item = "smithcalc-design-number";

  // The design the readout under the screen shows, the section under
  // review too.
  std::optional<DesignRecord> read_out_;
  double read_out_ohm_ = 0;
  int saves_ = 0;  // numbered as the other hosts number the design's files
  std::uint64_t shown_generation_ = 0;
  bool first_ = true;
  bool typed_character_ = false;  // the input being taken is a character key
};

WebHost& web_host();

}  // namespace host
