// What the page's match finder calls (web/page_match.js): the proposals for
// the design where the session stands, and one of them typed at the main
// menu as one undo step, as {Match N} and the window's F2 type them.
#include <emscripten.h>

#include <string>

#include "host/design/design_match.h"
#include "host/design/suggestions_file.h"
#include "host/keys/key_notation.h"
#include "host/web/web_host.h"

namespace host {
namespace {

Matches shown_matches;
std::string shown_text;

constexpr PartSeries series_by_number[] = {PartSeries::e6,  PartSeries::e12, PartSeries::e24,
                                           PartSeries::e48, PartSeries::e96, PartSeries::exact};

}  // namespace
}  // namespace host

extern "C" {

// Whether the main menu waits for its choice: F2 opens the finder there.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_at_menu() {
  const host::WebHost& page = host::web_host();
  return page.running && page.menu_waits && !page.session.has_input();
}

// The proposals as --suggestions writes them, with the capacitors of
// `series` (0 E6 ... 4 E96, 5 exact), the coils' and capacitors' Q, and the
// band from `low_mhz` to `high_mhz` (0: the span of the table's
// frequencies); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* smithcalc_web_matches(int series, double coil_q, double cap_q,
                                                       double low_mhz, double high_mhz) {
  host::FinderSettings settings;
  if (series >= 0 && series < 6) settings.series = host::series_by_number[series];
  if (coil_q >= 1) settings.analysis.losses.coil_q = coil_q;
  if (cap_q >= 1) settings.analysis.losses.cap_q = cap_q;
  if (low_mhz > 0 && high_mhz >= low_mhz) settings.analysis.band = host::Band{low_mhz, high_mhz};
  const host::WebHost& page = host::web_host();
  host::shown_matches =
      host::design_matches(page.session.design(), page.session.design().normalising_ohm, settings);
  host::shown_text = host::suggestions_json(host::shown_matches, settings);
  return host::shown_text.c_str();
}

// Proposal `n` (from 1) of the last list, typed at the main menu and run
// on; 0 when the menu does not wait or there is no such proposal.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_match(int n) {
  host::WebHost& page = host::web_host();
  if (!smithcalc_web_at_menu() || n < 1 ||
      static_cast<std::size_t>(n) > host::shown_matches.proposals.size())
    return 0;
  const auto keys = host::parse_inputs(
      host::proposal_keys(host::shown_matches.proposals[static_cast<std::size_t>(n - 1)]));
  if (!keys) return 0;
  page.session.type_block(*keys);
  page.run(false);
  return 1;
}

}  // extern "C"
