#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/files/png_snapshot.h"
#include "host/run/screen_text.h"
#include "host/run/session.h"
#include "platform/keyboard.h"

namespace host {

HeadlessHost::HeadlessHost(HeadlessConfig config)
    : config_(std::move(config)), printer_(config_.printer_path) {}

int HeadlessHost::run() {
  if (!config_.screen_log_path.empty())
    log_file_ = std::fopen(config_.screen_log_path.c_str(), "wb");
  if (!config_.record_path.empty()) recorder_.open(config_.record_path);
  const int status = run_program(*this, [this] {
    for (const platform::Key key : config_.keys) {
      platform::push_key(key);
      recorder_.record(key);
    }
  });
  log_screen("end");
  if (log_file_) std::fclose(log_file_);
  log_file_ = nullptr;
  return status;
}

void HeadlessHost::log_screen(const char* kind) {
  ++entries_;
  if (config_.keep_screen_log || log_file_) {
    const std::string entry =
        "--- screen " + std::to_string(entries_) + " " + kind + "\n" + screen_text();
    if (config_.keep_screen_log) log_ += entry;
    if (log_file_) {
      std::fwrite(entry.data(), 1, entry.size(), log_file_);
      std::fflush(log_file_);
    }
  }
  if (!config_.snapshot_dir.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "/screen-%04d.png", entries_);
    write_png_snapshot(config_.snapshot_dir + name);
  }
}

void HeadlessHost::wait_for_input(platform::WaitKind kind) {
  if (kind != platform::WaitKind::line_continue)
    log_screen(kind == platform::WaitKind::key ? "key" : "line");
  if (platform::key_waiting()) return;
  std::fputs("smithcalc: the key script ran out while the program waits for a key\n", stderr);
  platform::end_run(platform::exit_script_ended);
}

void HeadlessHost::printer_output(std::string_view bytes) {
  printed_ += bytes;
  if (!config_.printer_path.empty()) printer_.write(bytes);
}

}  // namespace host
