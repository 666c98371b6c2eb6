/*
 * Lists the kept sessions, finding each design by running the session again rather than reading it
 * from the file. session_line loads the kept session into an UndoSession, runs it behind a front
 * that shows nothing, and only then asks for the design. The replay ends where the program would
 * wait for live input.
 */
#include "host/command_line/session_list.h"

#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/design/parts_list.h"
#include "host/run/session_front.h"
#include "host/run/undo_session.h"
#include "host/session/kept_session.h"
#include "host/text/visible_text.h"
#include "platform/host.h"

namespace host {
namespace {

// The session replayed unseen to where it stood, for the design it built.
class ReplayFront final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override { reached_end = true; }
  // Nobody types during a listing, so the first wait for input has to end the run.
  void await_input(platform::WaitKind) override {
    reached_end = true;
    platform::end_run(platform::exit_script_ended);
  }
  // Printer lines and bells of the replay are dropped, so that listing a session does not repeat
  // them.
  void print(std::string_view) override {}
  void ring() override {}
  // Still false after the run when the program ended by itself without coming to a wait;
  // session_line then calls the session damaged.
  bool reached_end = false;
};

// Gives "no loads", "1 load, no section kept", or the count followed by the parts, as in "2 loads:
// " and the sections parted by commas.
std::string design_words(const DesignRecord& design) {
  if (design.loads.empty()) return "no loads";
  std::string words =
      std::to_string(design.loads.size()) + (design.loads.size() == 1 ? " load" : " loads");
  if (design.sections.empty()) return words + ", no section kept";
  for (std::size_t i = 0; i < design.sections.size(); ++i)
    words += std::string(i == 0 ? ": " : ", ") + part_words(design.sections[i]);
  return words;
}

std::string session_line(const KeptSession& kept) {
  ReplayFront front;
  // Declared before the session that is built on it, so it is destroyed after it.
  UndoSession session(front);
  resume_kept_session(kept, session);
  session.run();
  std::string line = kept.started + "  " + std::to_string(kept.key_count()) + " keys";
  if (kept.ended) line += ", ended";
  if (kept.stopped) line += ", ends early " + kept.stopped_words();
  // Returns before the design is asked for, since a replay cut short did not reach the state that
  // was kept.
  if (!front.reached_end) return line + "  damaged: the program ends before the last key";
  std::string loaded;
  for (const auto& measurement : kept.measurements)
    loaded += (loaded.empty() ? "" : ", ") + visible_text(measurement->name);
  if (!loaded.empty()) line += "  loaded " + loaded;
  return line + "  design: " + design_words(session.design());
}

}  // namespace

int list_kept_sessions(std::FILE* out) {
  const std::string dir = history_dir();
  const std::vector<std::string> files =
      dir.empty() ? std::vector<std::string>() : kept_session_files(dir);
  // No history directory and an empty one are both reported as no sessions, not as a failure; the
  // directory is named only when there is one.
  if (files.empty()) {
    std::fprintf(out, "no kept sessions%s%s\n", dir.empty() ? "" : " in ", dir.c_str());
    return platform::exit_ok;
  }
  std::fprintf(out, "kept sessions in %s, the last first (smithcalc --resume N takes one up):\n",
               dir.c_str());
  int n = 0;
  for (const std::string& file : files) {
    const auto kept = read_kept_session(file);
    // A file that cannot be read still gets a line and uses up a number, so the sessions after it
    // keep their places in the count.
    const std::string line = kept ? session_line(*kept) : "damaged: " + kept.error();
    std::fprintf(out, "%3d  %s\n", ++n, line.c_str());
  }
  return platform::exit_ok;
}

}  // namespace host
