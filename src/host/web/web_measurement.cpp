// A measurement handed over by the page, chosen or dropped: refused at once
// when it cannot be taken (the main menu does not wait, it is larger than
// the native program reads, it is not a Touchstone file), else described
// for the page's small form (the frequencies and the port, with --load's
// defaults), and typed as --load types it, one undo step, when the form is
// sent.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/measurement/measured_loads.h"
#include "host/measurement/measurement.h"
#include "host/os/whole_file.h"
#include "host/run/out_of_memory.h"
#include "host/text/json_text.h"
#include "host/text/shortest_text.h"
#include "host/touchstone/touchstone.h"
#include "host/web/web_host.h"

namespace host {
namespace {

// The file: its name, a 0 byte, its content; and its reflection at the
// port last read.
std::vector<char> handed;
std::size_t name_size = 0;
std::optional<PortReflection> data;
std::string default_frequencies;  // as the form shows them
std::string form;

std::string_view name() { return {handed.data(), name_size}; }
std::string_view content() {
  return std::string_view(handed.data(), handed.size()).substr(name_size + 1);
}

void drop_file() {
  std::vector<char>().swap(handed);
  data.reset();
}

int refuse(std::string why) {
  WebHost& page = web_host();
  drop_file();
  page.message = std::move(why);
  page.ring();
  return 0;
}

bool menu_waits() {
  const WebHost& page = web_host();
  return page.running && page.menu_waits && !page.session.has_input();
}

std::string not_now() {
  return std::string(name()) + ": a measurement is taken only while the main menu waits";
}

std::string mhz_text(double hz) { return shortest_text(hz / 1e6); }

// Room to read the file: the reader takes at most about 1.5 times its size
// beside it. Asked for first, so that running out is a refusal rather than
// a reading cut short, whose memory (the host is built without exceptions)
// would stay taken.
bool room_to_read() {
  void* room = std::malloc(2 * content().size() + (std::size_t{1} << 20));
  std::free(room);
  return room != nullptr;
}

// The reflection at `port`, read again when another port is asked for.
bool read_port(int port) {
  if (data && data->port == port) return true;
  if (!room_to_read()) {
    web_host().message = std::string(name()) + ": not enough memory in this browser to read it";
    return false;
  }
  auto read = read_touchstone(content(), name(), port);
  if (!read) {
    web_host().message = read.error();
    return false;
  }
  data = std::move(*read);
  return true;
}

}  // namespace
}  // namespace host

extern "C" {

// Room for the name of a file handed over, `bytes` long in UTF-8: the page
// writes it there, then asks for room for the content.
EMSCRIPTEN_KEEPALIVE char* smithcalc_web_file_name(int bytes) {
  using namespace host;
  drop_file();
  name_size = static_cast<std::size_t>(bytes > 0 ? bytes : 0);
  handed.assign(name_size + 1, '\0');
  return handed.data();
}

// Room for the content, `size` bytes; null, with the reason in the message
// and the bell, when the file cannot be taken.
EMSCRIPTEN_KEEPALIVE char* smithcalc_web_file_content(double size) {
  using namespace host;
  const std::string file(name());
  if (!menu_waits()) {
    refuse(not_now());
    return nullptr;
  }
  if (!(size >= 0) || size > static_cast<double>(measurement_limit.bytes)) {
    refuse(file + ": " + larger_than(measurement_limit));
    return nullptr;
  }
  if (!within_memory([size] { handed.resize(name_size + 1 + static_cast<std::size_t>(size)); })) {
    refuse(file + ": not enough memory in this browser to read it");
    return nullptr;
  }
  return handed.data() + name_size + 1;
}

// The file read as a Touchstone file: 1 and the form's description, else 0
// with the reason in the message and the bell.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_examine() {
  using namespace host;
  if (!menu_waits()) return refuse(not_now());
  bool read = false;
  if (!within_memory([&read] { read = read_port(1); }))
    return refuse(std::string(name()) + ": not enough memory in this browser to read it");
  if (!read) return refuse(web_host().message);
  FrequencyChoice chosen = chosen_frequencies(*data, {});
  // The page's user has a field, not an option.
  if (const auto at = chosen.note.find(other_frequencies_hint); at != std::string::npos)
    chosen.note.replace(at, other_frequencies_hint.size(), "(the Frequencies field picks others)");
  default_frequencies.clear();
  for (const double hz : chosen.hz)
    default_frequencies += (default_frequencies.empty() ? "" : ",") + mhz_text(hz);
  const std::vector<double>& hz = data->frequency_hz;
  form = "{\"name\":" + json_string(name()) + ",\"ports\":" + std::to_string(data->port_count) +
         ",\"count\":" + std::to_string(hz.size()) +
         ",\"from\":" + json_string(hz.empty() ? "" : mhz_text(hz.front())) +
         ",\"to\":" + json_string(hz.empty() ? "" : mhz_text(hz.back())) +
         ",\"frequencies\":" + json_string(default_frequencies) +
         ",\"note\":" + json_string(chosen.note) + "}";
  web_host().message.clear();
  return 1;
}

// What smithcalc_web_examine found, as JSON: the file's name, its ports, its
// frequencies (count, first and last) and the frequencies --load types.
EMSCRIPTEN_KEEPALIVE const char* smithcalc_web_form() { return host::form.c_str(); }

// The form sent: the loads at `frequencies` (MHz, as --at takes them; the
// defaults as shown mean --load's own choice) of `port`, typed as one step
// while the main menu waits (1); else 0, the reason in the message and the
// bell, and the file stays for the form to be sent again.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_load(const char* frequencies, int port) {
  using namespace host;
  WebHost& page = web_host();
  const auto refuse_choice = [&page](std::string why) {
    page.message = std::move(why);
    page.ring();
    return 0;
  };
  if (handed.empty()) return refuse_choice("no measurement to load");
  if (!menu_waits()) return refuse(not_now());
  MeasurementChoice choice;
  choice.port = port;
  const std::string_view asked(frequencies);
  if (asked != default_frequencies) {
    const auto at = parse_frequency_list(asked);
    if (!at) return refuse_choice("frequencies: " + at.error());
    choice.at_mhz = *at;
  }
  bool read = false;
  if (!within_memory([&read, port] { read = read_port(port); }))
    return refuse(std::string(name()) + ": not enough memory in this browser to read it");
  if (!read) return refuse_choice(page.message);
  const auto loads = measured_loads(*data, choice, name());
  if (!loads) return refuse_choice(loads.error());
  const std::vector<platform::Key> keys = load_entry_keys(*loads);
  // The sweep takes the reading's lists over, and the file goes with it, to
  // be kept with the session.
  auto source = std::make_shared<const LoadSource>(
      load_source(std::move(*data), std::string(name()), std::string(content())));
  data.reset();
  page.message.clear();
  page.take_block(std::vector<Input>(keys.begin(), keys.end()), std::move(source));
  drop_file();
  return 1;
}

// The form closed without loading.
EMSCRIPTEN_KEEPALIVE void smithcalc_web_cancel() { host::drop_file(); }

}  // extern "C"
