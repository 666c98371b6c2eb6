#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/design/design_match.h"
#include "host/files/png_snapshot.h"
#include "host/os/stop_signals.h"
#include "host/readout/readout_json.h"
#include "host/run/screen_text.h"
#include "platform/keyboard.h"

namespace host {

HeadlessHost::HeadlessHost(HeadlessConfig config)
    : config_(std::move(config)),
      printer_(config_.printer_path),
      recorder_(config_.record_path),
      log_file_(config_.screen_log_path, "the screen log", OutputFile::Start::replace),
      snapshot_warning_("the snapshots in " + config_.snapshot_dir),
      design_(config_.design, report_maker(config_.finder.analysis), config_.finder.analysis),
      suggestions_(config_.suggestions_path, config_.finder) {}

int HeadlessHost::run() {
  UndoSession session(*this);
  session_ = &session;
  // The recording hears every step as it is typed.
  if (!config_.record_path.empty()) session.listen(recorder_);
  if (config_.resumed) resume_kept_session(*config_.resumed, session);
  session.type_block(config_.loads, config_.source);
  session.type(std::move(config_.keys));
  const int status = session.run();
  design_record_ = session.design();
  session_ = nullptr;
  update_outputs(design_record_);
  if (config_.resumed && !live_) {
    // The program ended on the way: not a session this program kept.
    std::fprintf(stderr,
                 "smithcalc: %s: the program ends before the last key; nothing is taken up\n",
                 config_.resumed->path.c_str());
    return platform::exit_usage;
  }
  log_screen("end");
  log_file_.close();
  // DELIBERATE: a script that asked for files and got none must be able to
  // tell; a run that wrote any of them keeps its status.
  if ((status == platform::exit_ok || status == platform::exit_script_ended) &&
      every_output_failed())
    return exit_every_output_failed;
  return status;
}

bool HeadlessHost::every_output_failed() const {
  int tried = 0, failed = 0;
  const auto count = [&](bool written_to, bool told) {
    tried += written_to;
    failed += written_to && told;
  };
  count(!config_.printer_path.empty() && printer_.written_to(), printer_.failed());
  count(recorder_.file().written_to(), recorder_.file().failed());
  count(log_file_.written_to(), log_file_.failed());
  count(!config_.snapshot_dir.empty() && entries_ > 0, snapshot_warning_.told());
  const DesignOutputs::Outcome design = design_.outcome();
  tried += design.tried + saves_tried_;
  failed += design.failed + saves_failed_;
  return tried > 0 && failed == tried;
}

void HeadlessHost::log_screen(const char* kind) {
  ++entries_;
  const bool to_file = !config_.screen_log_path.empty();
  if (config_.keep_screen_log || to_file) {
    const std::string entry =
        "--- screen " + std::to_string(entries_) + " " + kind + "\n" + screen_text();
    if (config_.keep_screen_log) log_ += entry;
    if (to_file) log_file_.write(entry);
  }
  if (!config_.snapshot_dir.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%04d.png", entries_);
    if (const auto written = write_png_snapshot(config_.snapshot_dir + "/" + name); !written)
      snapshot_warning_.failed(name + (": " + written.error()));
  }
}

void HeadlessHost::wait_for_input(platform::WaitKind kind, platform::WaitPlace place) {
  show_wait(kind, place);
  if (stop_or_break(kind)) {
    platform::push_key(break_key());
    recorder_.record(break_key());
  }
  if (!platform::key_waiting()) ran_out();
}

void HeadlessHost::show_wait(platform::WaitKind kind, platform::WaitPlace place) {
  live_ = true;
  if (kind != platform::WaitKind::line_continue)
    log_screen(kind == platform::WaitKind::key ? "key" : "line");
  // The design's files at a main menu, once the keys typed ahead have
  // come to one that no key waits at: nobody sees the menus in between,
  // and the end of the run writes what they would have.
  if (place == platform::WaitPlace::main_menu && session_ && !session_->has_input())
    update_outputs(session_->design());
  // Keys queued: a stop signal ends the run (see await_input).
  if (session_ && session_->has_input()) stop_or_break();
}

void HeadlessHost::await_input(platform::WaitKind kind) {
  live_ = true;
  if (stop_or_break(kind)) {
    session_->type(break_key());
    return;
  }
  ran_out();
}

// {Save}: the five files of the design beside the pictures, in the
// working directory. Only what went wrong is told.
void HeadlessHost::save() {
  const DesignOutputs::Saved saved =
      design_.save_numbered(session_->design(), session_->design().normalising_ohm);
  if (!saved.problems.empty()) std::fprintf(stderr, "smithcalc: %s\n", saved.problems.c_str());
  if (saved.problems != nothing_saved_yet) {
    ++saves_tried_;
    saves_failed_ += saved.names.empty();
  }
}

void HeadlessHost::update_outputs(const DesignRecord& design) {
  design_.update(design, design.normalising_ohm);
  suggestions_.update(design, design.normalising_ohm);
}

// {Match N}: proposal N of the finder for the design where the program
// stands, as keys; standard error says why when there is none.
std::vector<Input> HeadlessHost::match(std::uint16_t n) {
  const Matches matches =
      design_matches(session_->design(), session_->design().normalising_ohm, config_.finder);
  std::vector<Input> keys;
  if (n <= matches.proposals.size()) {
    if (auto parsed = parse_inputs(proposal_keys(matches.proposals[n - 1]))) keys = *parsed;
  } else {
    const std::string why = !matches.problem.empty()
                                ? matches.problem
                                : "the finder has " + std::to_string(matches.proposals.size()) +
                                      " proposals for this design";
    std::fprintf(stderr, "smithcalc: {Match %u}: %s\n", unsigned(n), why.c_str());
  }
  return keys;
}

void HeadlessHost::ran_out() {
  std::fputs("smithcalc: the key script ran out while the program waits for a key\n", stderr);
  platform::end_run(platform::exit_script_ended);
}

void HeadlessHost::printer_output(std::string_view bytes) {
  stop_or_break();
  printed_ += bytes;
  if (!config_.printer_path.empty()) printer_.write(bytes);
  stop_or_break();  // a printer that holds the run up is left to a signal
}

}  // namespace host
