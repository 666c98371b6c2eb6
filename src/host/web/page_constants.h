// What web_host.cpp and the page's JavaScript agree on. The page gets these
// values, and those of the screen, the palette and the bell, from
// page_constants.js, which make_page_constants writes from this header at
// build time: the numbers are typed once, here and in the headers it reads.
#pragma once

namespace host::page {

// The bits of the modifiers argument of smithcalc_web_key.
inline constexpr int modifier_shift = 1;
inline constexpr int modifier_ctrl = 2;
inline constexpr int modifier_alt = 4;
inline constexpr int modifier_alt_graph = 8;
inline constexpr int modifier_meta = 16;

// The room for KeyboardEvent.code and .key, written by the page in UTF-8
// with a 0 byte (longer texts are cut, and name no key of the table).
inline constexpr int key_text_bytes = 64;

// smithcalc_web_key answers 0 for a key that is not the program's, else
// answer_typed plus the scan code shifted by answer_scan_shift plus the
// character code, each field answer_field_mask wide.
inline constexpr int answer_typed = 0x10000;
inline constexpr int answer_scan_shift = 8;
inline constexpr int answer_field_mask = 0xFF;

constexpr int key_answer(int scan, int ch) {
  return answer_typed | (scan << answer_scan_shift) | ch;
}

}  // namespace host::page
