// The window's kept sessions: the last session and the nine before it, in
// $XDG_STATE_HOME/smithcalc/ (by default ~/.local/state/smithcalc/), so
// that a later run can take one up where it stood (--resume). A session is
// a text file of one record a line, written as the keys are typed:
//
//   smithcalc session 1
//   started 2026-12-24 09:30:00 UTC
//   measurement 1 port 1 /home/a/dipole.s1p   (its copy: session-0007-1.s1p)
//   block 1 C2{Enter}7{Enter}...                 (keys the host typed, one step)
//   key a                                        (a key the user typed)
//   key {Undo}
//   end                                          (the program ended with the last key)
//
// Each measurement a session loaded is kept as a copy beside it, since the
// design's outputs need every measured frequency.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/result.h"
#include "host/keys/input.h"
#include "host/run/undo_session.h"

namespace host {

// How many sessions are kept: the last and the nine before it.
inline constexpr std::size_t kept_session_count = 10;

// The folder of the kept sessions: $XDG_STATE_HOME/smithcalc, else
// $HOME/.local/state/smithcalc; empty when neither gives an absolute path.
std::string history_dir();
// The environment asks that nothing be kept (SMITHCALC_NO_HISTORY set and
// not empty), as --no-history does.
bool history_refused_by_environment();

// A measurement loaded by a session: the file as the user named it, the
// port read, and the file's text.
struct KeptMeasurement {
  std::string name;
  int port = 1;
  std::string text;
};

// Keys of a session in the order typed: those the user typed (each its own
// step), or keys the host typed in one go (one step), with the measurement
// whose loads they type.
struct SessionPart {
  std::vector<Input> inputs;
  bool block = false;
  int measurement = 0;  // 1 for the first of the session's measurements; 0: none
};

struct KeptSession {
  std::string path;
  std::string started;  // "2026-12-24 09:30:00 UTC"
  std::vector<KeptMeasurement> measurements;
  std::vector<SessionPart> parts;
  bool ended = false;  // the program ended with the last key (End, or a break)

  // The keys the program was given, undo and redo not counted.
  std::size_t key_count() const;
  // The parts to replay: without the key that ended the program.
  std::vector<SessionPart> parts_to_resume() const;
};

// The number of a kept session's file (session-0007.txt: 7), or 0 for a
// file of another name.
unsigned long kept_session_number(std::string_view file_name);
// The kept session files in `dir`, the last first.
std::vector<std::string> kept_session_files(const std::string& dir);

// The copy of a session's measurement number `n` (from 1) beside it.
std::string measurement_copy_path(const std::string& session_path, int n,
                                  std::string_view measured_name);

// A kept session read whole with its measurements; a damaged or foreign
// file is refused, named: "PATH: line N: what is wrong".
Result<KeptSession> read_kept_session(const std::string& path);

// Queues `kept` in `session` to be replayed unseen, up to the screen where
// it stood (before the key that ended the program, if one did): its blocks
// one undo step each.
void resume_kept_session(const KeptSession& kept, UndoSession& session);

// The rest of measurement `n`'s record ("measurement N port P NAME"
// without its first word): its name and port, its text not yet read; or
// what is wrong with it.
Result<KeptMeasurement> measurement_record(std::string_view rest, int n);
// The whole sweep of the measurement's port, read from its text again.
Result<std::shared_ptr<const LoadSource>> measurement_source(const KeptMeasurement& measurement);

// Lines of the file, each with its newline.
std::string session_header_lines(std::string_view started);
std::string measurement_line(int n, const KeptMeasurement& measurement);
std::string part_lines(const SessionPart& part);
inline constexpr std::string_view end_line = "end\n";

}  // namespace host
