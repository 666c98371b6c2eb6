#include "host/command_line/session_list.h"

#include <string>
#include <vector>

#include "host/files/kept_session.h"
#include "host/run/design_record.h"
#include "host/run/session_front.h"
#include "host/run/undo_session.h"
#include "platform/host.h"

namespace host {
namespace {

using platform::SectionKind;

// The session replayed unseen to where it stood, for the design it built.
class ReplayFront final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override { reached_end = true; }
  void await_input(platform::WaitKind) override {
    reached_end = true;
    platform::end_run(platform::exit_script_ended);
  }
  void print(std::string_view) override {}
  void ring() override {}
  bool reached_end = false;
};

const char* kind_words(SectionKind kind) {
  switch (kind) {
    case SectionKind::series_c: return "series C";
    case SectionKind::series_l: return "series L";
    case SectionKind::series_tuned_series: return "series L and C in series";
    case SectionKind::series_tuned_parallel: return "series L and C in parallel";
    case SectionKind::series_line: return "line";
    case SectionKind::shunt_c: return "shunt C";
    case SectionKind::shunt_l: return "shunt L";
    case SectionKind::shunt_tuned_series: return "shunt L and C in series";
    case SectionKind::shunt_tuned_parallel: return "shunt L and C in parallel";
    case SectionKind::shunt_stub: return "stub";
    case SectionKind::transformer: return "transformer";
    case SectionKind::series_r: return "series R";
    case SectionKind::shunt_r: return "shunt R";
  }
  return "section";
}

std::string design_words(const DesignRecord& design) {
  if (design.loads.empty()) return "no loads";
  std::string words =
      std::to_string(design.loads.size()) + (design.loads.size() == 1 ? " load" : " loads");
  if (design.sections.empty()) return words + ", no section kept";
  for (std::size_t i = 0; i < design.sections.size(); ++i)
    words += std::string(i == 0 ? ": " : ", ") + kind_words(design.sections[i].kind);
  return words;
}

std::string session_line(const KeptSession& kept) {
  ReplayFront front;
  UndoSession session(front);
  resume_kept_session(kept, session);
  session.run();
  std::string line = kept.started + "  " + std::to_string(kept.key_count()) + " keys";
  if (kept.ended) line += ", ended";
  if (!front.reached_end) return line + "  damaged: the program ends before the last key";
  std::string loaded;
  for (const KeptMeasurement& measurement : kept.measurements)
    loaded += (loaded.empty() ? "" : ", ") + measurement.name;
  if (!loaded.empty()) line += "  loaded " + loaded;
  return line + "  design: " + design_words(session.design());
}

}  // namespace

int list_kept_sessions(std::FILE* out) {
  const std::string dir = history_dir();
  const std::vector<std::string> files =
      dir.empty() ? std::vector<std::string>() : kept_session_files(dir);
  if (files.empty()) {
    std::fprintf(out, "no kept sessions%s%s\n", dir.empty() ? "" : " in ", dir.c_str());
    return platform::exit_ok;
  }
  std::fprintf(out, "kept sessions in %s, the last first (smithcalc --resume N takes one up):\n",
               dir.c_str());
  int n = 0;
  for (const std::string& file : files) {
    const auto kept = read_kept_session(file);
    const std::string line = kept ? session_line(*kept) : "damaged: " + kept.error();
    std::fprintf(out, "%3d  %s\n", ++n, line.c_str());
  }
  return platform::exit_ok;
}

}  // namespace host
