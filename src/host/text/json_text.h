// Text as a JSON string, for every JSON the host writes (the readout, the
// match finder's proposals, the page's answers): quotes and backslashes
// escaped, a newline as \n and every other control character as \u00XX;
// the rest, UTF-8 or not, as it stands.
#pragma once

#include <string>
#include <string_view>

namespace host {

// `text` in double quotes, appended to `out`.
void append_json_string(std::string& out, std::string_view text);
std::string json_string(std::string_view text);

}  // namespace host
