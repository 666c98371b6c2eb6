/*
 * Runs the calculator once under a host, and gives hosts a printer file, a key recording and a
 * text copy of the screen. run_program() resets the shared state before it installs the host, and
 * turns the exception that ends a run into an exit status. The two file classes own their handles
 * and close them when destroyed.
 */
#include "host/session.h"

#include <cerrno>
#include <cstring>

#include "host/key_notation.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "state/program_state.h"
#include "state/start_up.h"

namespace host {

int run_program(platform::Host& host, const std::function<void()>& type_ahead) {
  smith::state = smith::ProgramState{};
  platform::reset();
  platform::set_host(&host);
  if (type_ahead) type_ahead();
  // Stays the status when start_up() returns without throwing RunEnded.
  int status = platform::exit_ok;
  try {
    smith::start_up();
  } catch (const platform::RunEnded& ended) {
    status = ended.status;
  }
  platform::set_host(nullptr);
  return status;
}

PrinterFile::~PrinterFile() {
  if (file_) std::fclose(file_);
}

void PrinterFile::write(std::string_view bytes) {
  if (!file_) file_ = std::fopen(path_.c_str(), "ab");
  bool ok = file_ != nullptr;
  int error = errno;
  if (file_) {
    // Each line goes out at once, as to a printer.
    ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
         std::fflush(file_) == 0;
    // Taken before fclose(), which may change errno and with it the reason reported.
    error = errno;
    if (!ok) {
      std::fclose(file_);  // the next line opens it again
      file_ = nullptr;
    }
  }
  if (!ok && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "smithcalc: the printer %s cannot take a line: %s\n", path_.c_str(),
                 std::strerror(error));
  }
}

KeyRecorder::~KeyRecorder() {
  if (file_) std::fclose(file_);
}

bool KeyRecorder::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void KeyRecorder::record(platform::Key key) {
  if (!file_) return;
  const std::string text = key_to_notation(key);
  std::fwrite(text.data(), 1, text.size(), file_);
  // Flushed at each key, so that the recording does not wait for the file to be closed.
  std::fflush(file_);
}

namespace {

void append_utf8(std::string& out, char16_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string screen_text() {
  std::string out;
  for (int row = 0; row < platform::text_rows; ++row) {
    // Steps back over zero cells and spaces alike: a row of AB and blanks ends at 2, a blank row
    // at 0, which leaves just its newline.
    int end = platform::text_columns;
    while (end > 0 && (platform::screen.chars[row][end - 1] == 0 ||
                       platform::screen.chars[row][end - 1] == ' '))
      --end;
    for (int column = 0; column < end; ++column) {
      const std::uint8_t ch = platform::screen.chars[row][column];
      // A zero cell inside the row becomes a space, so that what follows keeps its column.
      append_utf8(out, ch == 0 ? u' ' : platform::cp437[ch]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace host
