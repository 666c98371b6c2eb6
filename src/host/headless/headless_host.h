// The headless host: keys from a script, the screen to a log and to PNG
// snapshots at every wait, no window and no sound.
#pragma once

#include <string>
#include <vector>

#include "host/design/design_outputs.h"
#include "host/design/suggestions_file.h"
#include "host/files/key_recorder.h"
#include "host/files/printer_file.h"
#include "host/keys/key_notation.h"
#include "host/os/output_file.h"
#include "host/run/undo_session.h"
#include "host/session/kept_session.h"
#include "platform/host.h"

namespace host {

// Headless: every output the run was asked for and wrote to failed (a
// full disk, say); the program itself ran as usual.
inline constexpr int exit_every_output_failed = 4;

struct HeadlessConfig {
  // An earlier session taken up (--resume), replayed unseen before the rest.
  std::shared_ptr<const KeptSession> resumed;
  std::vector<Input> keys;  // {Undo} and {Redo} among them
  // Typed for the user before the keys, as one undo step: a measurement's loads.
  std::vector<Input> loads;
  std::shared_ptr<const LoadSource> source;
  std::string printer_path;      // empty: printed lines are only kept in memory
  std::string screen_log_path;   // empty: no log file
  bool keep_screen_log = false;  // also keep the log in memory, for screen_log()
  std::string snapshot_dir;      // empty: no pictures
  std::string record_path;
  DesignPaths design;  // the design's files, each empty when not written
  // What the match finder ({Match N}, --suggestions) uses; its band, power
  // and losses are the readout's too.
  FinderSettings finder;
  std::string suggestions_path;  // empty: none written; "-": standard output
};

// Runs the program with undo and redo (run), or serves a test that drives
// the program itself as its platform::Host.
class HeadlessHost final : public platform::Host, private SessionFront {
 public:
  explicit HeadlessHost(HeadlessConfig config);
  // Runs the program once; returns its exit status.
  int run();

  void wait_for_input(platform::WaitKind kind, platform::WaitPlace place) override;
  void printer_output(std::string_view bytes) override;
  void bell() override { ++bells_; }

  const std::string& screen_log() const { return log_; }
  const std::string& printed() const { return printed_; }
  int bells() const { return bells_; }
  // The design as the run left it.
  const DesignRecord& design() const { return design_record_; }

 private:
  void show_wait(platform::WaitKind kind, platform::WaitPlace place) override;
  void await_input(platform::WaitKind kind) override;
  void print(std::string_view bytes) override { printer_output(bytes); }
  void ring() override { ++bells_; }
  void save() override;
  std::vector<Input> match(std::uint16_t n) override;
  void update_outputs(const DesignRecord& design);
  [[noreturn]] void ran_out();
  void log_screen(const char* kind);
  bool every_output_failed() const;

  HeadlessConfig config_;
  PrinterFile printer_;
  KeyRecorder recorder_;
  OutputFile log_file_;
  OutputWarning snapshot_warning_;
  DesignOutputs design_;
  SuggestionsOutput suggestions_;
  DesignRecord design_record_;
  std::string log_;
  std::string printed_;
  UndoSession* session_ = nullptr;  // while run() runs
  int entries_ = 0;
  bool live_ = false;  // past the replay of the session taken up
  int bells_ = 0;
  int saves_tried_ = 0;  // {Save}s, and those that saved nothing
  int saves_failed_ = 0;
};

}  // namespace host
