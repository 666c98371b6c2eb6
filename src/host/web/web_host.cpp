#include "host/web/web_host.h"

#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "host/design/design_match.h"
#include "host/design/parts_list.h"
#include "host/keys/key_table.h"
#include "host/readout/chart_words.h"
#include "host/readout/readout.h"
#include "host/readout/readout_json.h"
#include "host/readout/readout_table.h"
#include "host/run/review_tuning.h"
#include "host/run/screen_text.h"
#include "host/web/page_calls.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace host {
namespace {

using platform::screen_height;
using platform::screen_width;

// The picture handed to the canvas: RGBA bytes, as ImageData holds them.
std::uint32_t rgba[screen_height * screen_width];

}  // namespace

std::optional<std::string> PageStorage::recall(const std::string& name) {
  char* value = smithcalc_page_recall(name.c_str());
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

bool PageStorage::keep(const std::string& name, std::string_view value) {
  return smithcalc_page_keep(name.c_str(), value.data(), static_cast<int>(value.size())) != 0;
}

void PageStorage::forget(const std::string& name) { smithcalc_page_forget(name.c_str()); }

WebHost::WebHost() {
  status_.printer = "kept in the page (Save printer text)";
  // A reload comes back to where the session last stood.
  session.listen(stored_);
}

void WebHost::show_wait(platform::WaitKind kind, platform::WaitPlace place) {
  menu_waits = place == platform::WaitPlace::main_menu;
  review_waits = place == platform::WaitPlace::review;
  status_.ended = false;
  if (menu_waits) show_plot();
  if (menu_waits || place == platform::WaitPlace::review) show_readout();
  shown(kind == platform::WaitKind::line_continue && typed_character_);
}

void WebHost::show_ended() {
  menu_waits = false;
  status_.ended = true;
  shown(false);
}

// After every key; the session has brought the storage up to it.
void WebHost::shown(bool echoed) {
  present();
  show_text(echoed);
  if (!stored_.kept()) smithcalc_page_not_kept();
  if (const std::string refused = stored_.take_refused_measurement(); !refused.empty())
    smithcalc_page_notice((refused +
                           ": this browser's storage refused the measurement: a reload will keep "
                           "the table but not the whole sweep")
                              .c_str());
  show_status();
}

// The page cannot sleep here: the run ends, and runs on (run_on) once the
// page has given input.
void WebHost::await_input(platform::WaitKind) { smithcalc_page_waits(); }

void WebHost::run(bool first) {
  const int status = first ? session.run() : session.run_on();
  // Waiting for input: at a wait, or after End, which is a step.
  if (status == platform::exit_script_ended || status == platform::exit_ok) return;
  // The break: the last screen stays on the page; a reload starts a new run.
  running = false;
  present();
  show_text(false);
  forget_stored_session();
  smithcalc_page_ended(status);
}

void WebHost::take(const Input& input) {
  if (!running) return;
  // A character typed into a line is spoken by the screen reader as it is
  // typed: its echo on the screen is not said again.
  typed_character_ = input.step == Step::key && input.key.ch >= ' ' && input.key.ch != 127;
  session.type(input);
  run(false);
  typed_character_ = false;
}

void WebHost::take_block(const std::vector<Input>& inputs,
                         std::shared_ptr<const LoadSource> source) {
  if (!running) return;
  session.type_block(inputs, std::move(source));
  run(false);
}

void WebHost::print(std::string_view bytes) {
  smithcalc_page_print(bytes.data(), static_cast<int>(bytes.size()));
}

void WebHost::ring() { smithcalc_page_bell(); }

// The plot follows the design at main menus, as --plot does; none before
// there are loads.
void WebHost::show_plot() {
  const DesignRecord& design = session.design();
  const double ohm = design.normalising_ohm;
  if (!plotted_.changed(design, ohm)) return;
  const std::string svg =
      design.loads.empty() ? "" : design_file_text(DesignFiles::plot, design, ohm).text;
  smithcalc_page_plot(svg.data(), static_cast<int>(svg.size()));
}

// The readout at main menus and reviews, when the design (with the section
// under review) changed; none before there are loads.
void WebHost::show_readout() {
  const DesignRecord& design = session.design();
  const double ohm = design.normalising_ohm;
  if (read_out_ && read_out_->same_design(design) && read_out_->computed == design.computed &&
      read_out_ohm_ == ohm)
    return;
  read_out_ = design;
  read_out_ohm_ = ohm;
  const auto readout = make_readout(design, ohm, AnalysisSettings{});
  const std::string rows = readout ? page_rows(readout_table(*readout)) : "";
  smithcalc_page_readout(rows.data(), static_cast<int>(rows.size()));
}

// The number of the next save: on from the last one this browser made,
// kept in its storage, so that a reload or a new run never hands out the
// names of files already downloaded again.
int WebHost::next_design_number() {
  if (saves_ == 0) {
    const std::string kept = storage_.recall(design_number_item).value_or("");
    int last = 0;
    const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), last);
    if (error == std::errc{} && end == kept.data() + kept.size() && last >= 1 && last <= 9999)
      saves_ = last;
  }
  // After 9999 the numbers start again, as four digits hold no more.
  saves_ = saves_ % 9999 + 1;
  storage_.keep(design_number_item, std::to_string(saves_));
  return saves_;
}

// Named as {Save} names them, numbered on from the last save in this
// browser; the notice says what was saved and what was left out, or why
// nothing was.
void WebHost::save() {
  const DesignRecord& design = session.design();
  // The bell, as in the window, when something is left out.
  if (design.loads.empty()) {
    ring();
    smithcalc_page_notice(
        (std::string(nothing_saved_yet) + ": give them with menu choice C or Load measurement")
            .c_str());
    return;
  }
  const DesignFiles files =
      design_files(design, design.normalising_ohm, numbered_design_name(next_design_number()),
                   report_maker(AnalysisSettings{}));
  for (std::size_t k = 0; k < DesignFiles::count; ++k) {
    const std::string& text = files.files[k].text;
    if (!text.empty())
      smithcalc_page_download(files.name(k).c_str(), text.data(), static_cast<int>(text.size()));
  }
  status_.design = files.names();
  std::string said = "saved " + status_.design + " (downloads)";
  if (const std::string problems = files.problems(); !problems.empty()) {
    said += "; " + problems;
    ring();
  }
  smithcalc_page_notice(said.c_str());
  show_status();
}

void WebHost::picture_saved(std::string_view name) {
  status_.picture = name;
  show_status();
}

bool WebHost::tune(platform::Key key, bool shift) {
  if (!running || !review_waits) return false;
  const auto tuned = type_tuning(session, key, shift);
  if (!tuned) return false;
  status_.tuned = part_words(*tuned);
  run(false);
  return true;
}

void WebHost::show_status() {
  status_.undo_steps = session.undo_steps();
  status_.redo_steps = session.redo_steps();
  smithcalc_page_status(status_line(status_).c_str(), static_cast<int>(status_.undo_steps),
                        static_cast<int>(status_.redo_steps), status_.ended);
}

void WebHost::present() {
  platform::flush_pixels();
  const platform::Screen& screen = platform::screen;
  const bool changed = screen.generation != shown_generation_ || first_;
  if (changed) {
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x) {
        const std::uint32_t rgb = platform::palette[screen.pixels[y][x]];
        // Little-endian bytes R, G, B, A.
        rgba[y * screen_width + x] =
            0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
      }
    shown_generation_ = screen.generation;
    first_ = false;
  }
  // The page draws only what changed; the cursor is an overlay of its own.
  smithcalc_page_present(rgba, changed, screen.cursor_visible, screen.cursor_column,
                         screen.cursor_row);
}

// With the chart on the screen, its words too: its text screen holds only
// the caption.
void WebHost::show_text(bool echoed) {
  std::string chart;
  if (const auto& shown = session.chart()) {
    const DesignRecord& design = session.design();
    const double ohm = design.normalising_ohm;
    for (const std::string& line :
         chart_words(*shown, ohm, make_readout(design, ohm, AnalysisSettings{})))
      chart += line + "\n";
  }
  smithcalc_page_text(screen_text().c_str(), echoed ? 1 : 0, chart.c_str());
}

void WebHost::resume_stored_session() {
  const auto stored = stored_.recall();
  if (!stored) {
    smithcalc_page_dropped(stored.error().c_str());
    return;
  }
  if (!*stored) return;
  smithcalc_page_resumed();
  session.resume((*stored)->parts);
  for (const std::string& dropped : (*stored)->dropped)
    smithcalc_page_notice(("The measurement kept with the session was dropped (" + dropped +
                           "): its table is back, but not the whole sweep")
                              .c_str());
}

WebHost& web_host() {
  static WebHost host;
  return host;
}

}  // namespace host

int main() {
  smithcalc_page_started();
  host::WebHost& page = host::web_host();
  page.session.keep_end_as_a_step();
  page.resume_stored_session();
  page.running = true;
  page.run(true);
  // The runtime stays: the page calls in with every key (web_exports.cpp).
  return 0;
}
