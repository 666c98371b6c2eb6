// Whatever a name or a message holds, the JSON the host writes around it
// stays valid: the characters a JSON string cannot hold raw are escaped,
// everything else (UTF-8 among it) stands as it is.
#include <gtest/gtest.h>

#include "host/text/json_text.h"

namespace host {
namespace {

TEST(JsonText, EscapesWhatAStringCannotHold) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"dipole 40m.s1p", "\"dipole 40m.s1p\""},
      {"", "\"\""},
      {"say \"50 ohm\"", "\"say \\\"50 ohm\\\"\""},
      {"C:\\antennas\\", "\"C:\\\\antennas\\\\\""},
      {"two\nlines", "\"two\\nlines\""},
      {"tab\there\x1f\x01", "\"tab\\u0009here\\u001f\\u0001\""},
      {std::string_view("nul\0in", 6), "\"nul\\u0000in\""},
      {"Messung f\u00fcr \u03a9 \x7f", "\"Messung f\u00fcr \u03a9 \x7f\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(json_string(text), json) << json;
  std::string out = "[";
  append_json_string(out, "a");
  EXPECT_EQ(out, "[\"a\"");
}

}  // namespace
}  // namespace host
