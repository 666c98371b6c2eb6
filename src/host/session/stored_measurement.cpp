/*
 * Turns a measurement into one storage string and back: its record line, then each byte of the
 * file as one character in UTF-8. Both directions must agree on how a zero byte is written.
 */
#include "host/session/stored_measurement.h"

#include "host/text/utf8.h"

namespace host {
namespace {

// One past the largest byte value, so it can't be mistaken for a byte of the file.
constexpr char16_t zero_byte = 0x100;
constexpr std::string_view record_word = "measurement ";

}  // namespace

std::string stored_measurement_name(int n) { return "smithcalc-measurement-" + std::to_string(n); }

std::string stored_measurement(int n, const LoadSource& measurement) {
  std::string item = measurement_line(n, measurement);
  // A lower bound: zero bytes and those from 0x80 up take two bytes in UTF-8.
  item.reserve(item.size() + measurement.text.size());
  for (const char c : measurement.text) {
    const auto byte = static_cast<unsigned char>(c);
    append_utf8(item, byte == 0 ? zero_byte : char16_t{byte});
  }
  return item;
}

Result<LoadSource> read_stored_measurement(std::string_view item, int n) {
  const std::size_t newline = item.find('\n');
  if (!item.starts_with(record_word) || newline == std::string_view::npos)
    return Failure{"it is not a measurement kept by this page"};
  TRY_ASSIGN(measurement,
             measurement_record(item.substr(record_word.size(), newline - record_word.size()), n));
  measurement->text.reserve(item.size() - newline - 1);
  for (std::size_t i = newline + 1; i < item.size();) {
    const auto c = next_utf8(item, i);
    // stored_measurement writes nothing above U+0100, so a higher character means damage.
    if (!c || (*c > 0xFF && *c != zero_byte)) return Failure{"its bytes are damaged"};
    measurement->text += static_cast<char>(*c == zero_byte ? 0 : *c);
  }
  return measurement;
}

}  // namespace host
