// The window's kept session, read from any file: it reads or is refused
// with a reason that names the file, and what it reads, written back, reads
// and writes as the same text.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "host/os/whole_file.h"
#include "host/session/kept_session.h"

namespace {

// A folder of this process's own, made once, for the file read.
const std::string& session_path() {
  static const std::string path = [] {
    char dir[] = "/tmp/kept-session-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    return std::string(dir) + "/session-0001.txt";
  }();
  return path;
}

std::string written(const host::KeptSession& kept) {
  std::string text = host::session_header_lines(kept.started);
  for (std::size_t n = 0; n < kept.measurements.size(); ++n)
    text += host::measurement_line(static_cast<int>(n + 1), *kept.measurements[n]);
  for (const host::SessionPart& part : kept.parts) {
    const auto& all = kept.measurements;
    const auto n = std::find(all.begin(), all.end(), part.measurement) - all.begin() + 1;
    text += host::part_lines(part, part.measurement ? static_cast<int>(n) : 0);
  }
  if (kept.ended) text += "end\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = session_path();
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(host::write_whole_file(path, text).ok(), "cannot write %s", path.c_str());
  const auto kept = host::read_kept_session(path);
  if (!kept) {
    FUZZ_CHECK(kept.error().starts_with(path), "refused without naming the file: %s",
               kept.error().c_str());
    return 0;
  }
  (void)kept->parts_to_resume();
  const std::string again = written(*kept);
  FUZZ_CHECK(host::write_whole_file(path, again).ok(), "cannot write %s", path.c_str());
  const auto back = host::read_kept_session(path);
  FUZZ_CHECK(back.ok(), "written back, refused: %s", back.error().c_str());
  FUZZ_CHECK(written(*back) == again, "changed on the way back through\n%s", again.c_str());
  return 0;
}
