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
//   stopped                                      (the keeping stopped: the keys after are lost)
//
// Each measurement a session loaded is kept as a copy beside it, since the
// design's outputs need every measured frequency.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/design_record.h"
#include "host/base/result.h"
#include "host/keys/input.h"
#include "host/run/session_part.h"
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

struct KeptSession {
  std::string path;
  std::string started;  // "2026-12-24 09:30:00 UTC"
  // The measurements it loaded, in order, each with its file's text; the
  // blocks typed from one hold it.
  std::vector<std::shared_ptr<const LoadSource>> measurements;
  std::vector<SessionPart> parts;
  bool ended = false;    // the program ended with the last key (End, or a break)
  bool stopped = false;  // the keeping stopped after the last key: later ones were lost

  // The keys the program was given, undo and redo not counted.
  std::size_t key_count() const;
  // The parts to replay: without the key that ended the program.
  std::vector<SessionPart> parts_to_resume() const;
  // Where a session whose keeping stopped ends: "after step 12 (A)";
  // empty for one kept whole.
  std::string stopped_words() const;
};

// The last number a session's name may hold.
inline constexpr unsigned long most_session_number = 999999999;
// The number of a kept session's file (session-0007.txt: 7), or 0 for a
// file of another name.
unsigned long kept_session_number(std::string_view file_name);
// The kept session files in `dir`, the last first.
std::vector<std::string> kept_session_files(const std::string& dir);
// The number of the next session in `dir` whose kept sessions are `kept`
// (the last first): one past the last, or, past the last number a name can
// hold, the first that is free.
unsigned long next_session_number(const std::vector<std::string>& kept);

// The folder of the kept sessions, made if need be (0700): it must be a
// folder of this user's, not a link; one that others may read or enter is
// made private. The sessions hold the keys and the measurements' paths.
Result<void> make_private_folder(const std::string& dir);
// A new file of that name, 0600, never through a link, nor over one that
// is there; its descriptor, open for writing.
Result<int> create_private_file(const std::string& path);
// Whether the session's file is held open by a window keeping it.
bool kept_session_open(const std::string& path);
// Removes the kept sessions of `dir` beyond the last `count`, with their
// measurements' copies; a session a window holds open is never touched.
void prune_kept_sessions(const std::string& dir, std::size_t count);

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
Result<LoadSource> measurement_record(std::string_view rest, int n);
// The whole sweep of the port of `file` (its name, port and text), read
// from its text again.
Result<std::shared_ptr<const LoadSource>> measurement_source(LoadSource file);

// Lines of the file, each with its newline.
std::string session_header_lines(std::string_view started);
std::string measurement_line(int n, const LoadSource& measurement);
// `measurement`: the number of the measurement behind a block, 0 for none.
std::string part_lines(const SessionPart& part, int measurement = 0);
inline constexpr std::string_view end_line = "end\n";
inline constexpr std::string_view stopped_line = "stopped\n";

}  // namespace host
