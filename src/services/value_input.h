// Prompted input of one value behind "? ", refused with "Redo from start"
// until the line holds exactly one valid value.
#pragma once

#include <string>
#include <string_view>

namespace smith {

void input_number(float& field, std::string_view prompt = {});
void input_text(std::string& field, std::string_view prompt = {});
// The number at the start of the text; 0 when it does not start with one.
double text_to_number(std::string_view text);

}  // namespace smith
