/*
 * Reads a session's text file back into measurements and parts, and builds the lines of the same
 * format. read_kept_session checks the two header lines and hands each later line to a
 * RecordReader, which fills the KeptSession in file order, so a block can name only a measurement
 * recorded above it. A measurement record also reads a copy whose path is derived from the
 * session's own. The first failure ends the reading, and its message gains the line and the path
 * on the way up. The line builders at the end must keep to what the reader accepts.
 */
#include "host/session/kept_session.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "host/keys/key_notation.h"
#include "host/measurement/measurement.h"
#include "host/os/whole_file.h"
#include "host/text/visible_text.h"
#include "host/touchstone/touchstone.h"

namespace host {
namespace {

constexpr std::string_view format_line = "smithcalc session 1";
// Used only to choose the message: a first line with another number after this prefix is told
// apart from a file of some other kind.
constexpr std::string_view format_prefix = "smithcalc session ";

}  // namespace

// "session-0042.txt" gives 42. A result of 0 means the name does not fit, so "session-0000.txt"
// reads as no session too.
unsigned long kept_session_number(std::string_view name) {
  constexpr std::string_view head = "session-", tail = ".txt";
  if (!name.starts_with(head) || !name.ends_with(tail)) return 0;
  // The head ends in '-' and the tail begins with '.', so the two cannot overlap and the length
  // cannot wrap below zero.
  const std::string_view digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  if (digits.size() < 4 || digits.size() > 9) return 0;
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops without an error at the first character that is no digit: "12a4" would pass
  // as 12 if the end were not checked.
  return ec == std::errc{} && end == digits.data() + digits.size() ? n : 0;
}

namespace {

// A file of the history read whole: a plain file only (a FIFO there would
// hold the run).
Result<std::string> read_plain_file(const std::string& path) {
  struct stat info {};
  // When stat itself fails, nothing is reported here; the read below is still tried.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return Failure{path + ": not a regular file"};
  const auto file = read_whole_file(path);
  if (!file) return Failure{path + ": " + file.error()};
  return std::string(file->text());
}

// One line of the file in key notation: Return as {Enter}, so that a
// record is one line.
std::string line_notation(const std::vector<Input>& inputs) {
  std::string text;
  for (const Input& input : inputs) {
    const std::string one = input_to_notation(input);
    text += one == "\n" ? "{Enter}" : one;
  }
  return text;
}

// A whole number from 1 to `most`, the whole of `text`.
int whole_number(std::string_view text, int most) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // 0 stands for every refusal, as 1 is the least number accepted. With `most` at 0, as for a
  // block before any measurement, every number is refused.
  return ec == std::errc{} && end == text.data() + text.size() && n >= 1 && n <= most ? n : 0;
}

// The records after the first two lines, one at a time.
class RecordReader {
 public:
  explicit RecordReader(KeptSession& session) : session_(session) {}

  Result<void> read(int line, std::string_view record) {
    line_ = line;
    // Both marks are final, so a session read from a file is never ended and stopped at once.
    if (session_.ended) return fail("a record after the end");
    if (session_.stopped) return fail("a record after the keeping stopped");
    const std::size_t space = record.find(' ');
    const std::string_view word = record.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : record.substr(space + 1);
    if (word == "measurement") return measurement(rest);
    if (word == "block") return block(rest);
    if (word == "key") return key(rest);
    // Compared as a whole record, so "end" with anything after it, even a space, is refused.
    if (record == "end") return end();
    if (record == "stopped") return stopped();
    return fail("not a record of a kept session");
  }

 private:
  Failure fail(const std::string& what) const {
    return Failure{"line " + std::to_string(line_) + ": " + what};
  }

  Result<std::vector<Input>> inputs(std::string_view notation) const {
    auto parsed = parse_inputs(notation);
    if (!parsed) return fail(parsed.error());
    return parsed;
  }

  // "measurement N port P NAME"
  Result<void> measurement(std::string_view rest) {
    // Measurements must be numbered 1, 2, 3 in file order without a gap, because a block finds its
    // measurement by position.
    const auto n = static_cast<int>(session_.measurements.size()) + 1;
    auto record = measurement_record(rest, n);
    if (!record) return fail(record.error());
    const std::string copy = measurement_copy_path(session_.path, n, record->name);
    auto text = read_plain_file(copy);
    // The name comes from the file: shown with its control bytes escaped.
    if (!text) return fail("the copy of " + visible_text(record->name) + ": " + text.error());
    record->text = std::move(*text);
    auto source = measurement_source(std::move(*record));
    // The message names the copy's path, since the record and its name have been moved away by
    // now.
    if (!source) return fail("the copy " + copy + ": " + source.error());
    session_.measurements.push_back(std::move(*source));
    return {};
  }

  // "block N KEYS" or "block - KEYS"
  Result<void> block(std::string_view rest) {
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return fail("a block without keys");
    const std::string_view which = rest.substr(0, space);
    SessionPart part{{}, true, nullptr};
    if (which != "-") {
      // With two measurements read, N may be 1 or 2, and 2 picks index 1.
      const int n = whole_number(which, static_cast<int>(session_.measurements.size()));
      if (n == 0) return fail("no measurement " + std::string(which) + " before");
      part.measurement = session_.measurements[static_cast<std::size_t>(n) - 1];
    }
    TRY_ASSIGN(keys, inputs(rest.substr(space + 1)));
    // No part is ever stored empty; parts_to_resume and stopped_words take the last input of the
    // last part without checking.
    if (keys->empty()) return fail("a block without keys");
    part.inputs = std::move(*keys);
    session_.parts.push_back(std::move(part));
    return {};
  }

  // "key KEY": one key, {Undo} or {Redo}
  Result<void> key(std::string_view rest) {
    TRY_ASSIGN(one, inputs(rest));
    if (one->size() != 1) return fail("a key record holds one key");
    // Keys that follow one another gather in one part, and a block closes it: two keys, a block
    // and a key make three parts.
    if (session_.parts.empty() || session_.parts.back().block) session_.parts.push_back({});
    session_.parts.back().inputs.push_back(one->front());
    return {};
  }

  Result<void> end() {
    // parts_to_resume takes the last input off an ended session, so there has to be one.
    if (session_.parts.empty()) return fail("an end before any key");
    session_.ended = true;
    return {};
  }

  Result<void> stopped() {
    session_.stopped = true;
    return {};
  }

  KeptSession& session_;
  int line_ = 0;
};

}  // namespace

// Undo and redo steps are not counted: two keys and an {Undo} give 2.
std::size_t KeptSession::key_count() const {
  std::size_t count = 0;
  for (const SessionPart& part : parts)
    for (const Input& input : part.inputs) count += input.step == Step::key;
  return count;
}

// An ended session comes back without its last input, so it stands before the key that ended it. A
// part that held only that input is dropped as well.
std::vector<SessionPart> KeptSession::parts_to_resume() const {
  std::vector<SessionPart> kept = parts;
  if (ended && !kept.empty()) {
    kept.back().inputs.pop_back();
    if (kept.back().inputs.empty()) kept.pop_back();
  }
  return kept;
}

std::string KeptSession::stopped_words() const {
  if (!stopped) return {};
  const SessionPart* last = parts.empty() ? nullptr : &parts.back();
  if (!last) return "before its first key";
  std::size_t steps = 0;
  // Counts every input, undo and redo included, unlike key_count.
  for (const SessionPart& part : parts) steps += part.inputs.size();
  return "after step " + std::to_string(steps) + " (" + line_notation({last->inputs.back()}) + ")";
}

// For "kept/session-0007.txt", 2 and "lab/probe.s1p" the path is "kept/session-0007-2.s1p". Only
// the ending is taken from the measured name.
std::string measurement_copy_path(const std::string& session_path, int n,
                                  std::string_view measured_name) {
  std::string path = session_path;
  if (path.ends_with(".txt")) path.resize(path.size() - 4);
  path += "-" + std::to_string(n);
  // The measurement's own ending (.s1p, .ts), where it is a plain one.
  const std::size_t slash = measured_name.rfind('/');
  const std::string_view file =
      slash == std::string_view::npos ? measured_name : measured_name.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // A dot at the very start of the file name begins no ending, so ".s1p" adds nothing to the path.
  if (dot != std::string_view::npos && dot > 0) {
    const std::string_view ending = file.substr(dot + 1);
    if (!ending.empty() && ending.size() <= 8 &&
        std::all_of(ending.begin(), ending.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      path += "." + std::string(ending);
  }
  return path;
}

Result<KeptSession> read_kept_session(const std::string& path) {
  TRY_ASSIGN(text, read_plain_file(path));
  KeptSession session;
  session.path = path;
  std::string_view rest = *text;
  RecordReader records(session);
  for (int line = 1; !rest.empty(); ++line) {
    const std::size_t newline = rest.find('\n');
    // Even the last line needs its newline; a file whose writing broke off inside a record is
    // refused, not read in part.
    if (newline == std::string_view::npos)
      return Failure{path + ": line " + std::to_string(line) + " is cut short"};
    std::string_view record = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    // A session copied through a system that ends its lines so.
    if (record.ends_with('\r')) record.remove_suffix(1);
    if (line == 1) {
      if (record == format_line) continue;
      if (record.starts_with(format_prefix))
        return Failure{path + ": a session of another version of smithcalc"};
      return Failure{path + ": not a session kept by smithcalc"};
    }
    if (line == 2) {
      // Eight characters are "started " alone, with no time after it.
      if (!record.starts_with("started ") || record.size() == 8)
        return Failure{path + ": line 2: no time the session started"};
      session.started = record.substr(8);
      continue;
    }
    if (auto read = records.read(line, record); !read) return Failure{path + ": " + read.error()};
  }
  if (text->empty()) return Failure{path + ": not a session kept by smithcalc"};
  // Reached with no time set when the file holds only its first line.
  if (session.started.empty()) return Failure{path + ": line 2: no time the session started"};
  return session;
}

// With n = 2, "2 port 1 my probe.s2p" gives port 1 and the name "my probe.s2p": only the first
// space after the port separates, so a name may hold spaces.
Result<LoadSource> measurement_record(std::string_view rest, int n) {
  const std::string number = std::to_string(n) + " port ";
  if (!rest.starts_with(number)) return Failure{"measurement " + std::to_string(n) + " expected"};
  rest.remove_prefix(number.size());
  const std::size_t space = rest.find(' ');
  const int port = whole_number(rest.substr(0, space), 9999);
  if (port == 0 || space == std::string_view::npos || space + 1 == rest.size())
    return Failure{"a measurement needs its port and its name"};
  LoadSource named;
  named.name = rest.substr(space + 1);
  named.port = port;
  return named;
}

Result<std::shared_ptr<const LoadSource>> measurement_source(LoadSource file) {
  // The name comes from a file: its messages show it with its control
  // bytes escaped.
  TRY_ASSIGN(data, read_touchstone(file.text, visible_text(file.name), file.port));
  // The name is kept as it was read; the escaped form serves only for messages. The moves come
  // last, as the reading above still needs the name and the text.
  return std::make_shared<const LoadSource>(
      load_source(std::move(*data), std::move(file.name), std::move(file.text)));
}

void resume_kept_session(const KeptSession& kept, UndoSession& session) {
  session.resume(kept.parts_to_resume());
}

std::string session_header_lines(std::string_view started) {
  return std::string(format_line) + "\nstarted " + std::string(started) + "\n";
}

std::string measurement_line(int n, const LoadSource& measurement) {
  std::string name = measurement.name;
  // One record a line: a name's control characters are not kept.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  // The name read back can differ from the one in memory, yet both lead to the same copy path: '?'
  // is no more a letter or digit than the control character it replaced.
  return "measurement " + std::to_string(n) + " port " + std::to_string(measurement.port) + " " +
         name + "\n";
}

// A `measurement` of 0 writes a block as "-"; for a part that is no block the number is ignored.
// Such a part becomes one line for each input, which the reader gathers into a part again.
std::string part_lines(const SessionPart& part, int measurement) {
  if (part.block)
    return "block " + (measurement ? std::to_string(measurement) : std::string("-")) + " " +
           line_notation(part.inputs) + "\n";
  std::string lines;
  for (const Input& input : part.inputs) lines += "key " + line_notation({input}) + "\n";
  return lines;
}

}  // namespace host
