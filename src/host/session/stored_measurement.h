// A measurement kept with the page's stored session (stored_session.h), so
// that a reload brings back the whole sweep behind the loads it typed and
// not only the table: an item of its own, smithcalc-measurement-N, holding
// the record the window's kept sessions write for it
//
//   measurement 1 port 1 dipole.s1p
//
// and then the file's bytes, one character a byte (a 0 byte as U+0100,
// since the storage's strings reach the program as C strings).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/base/result.h"
#include "host/session/kept_session.h"

namespace host {

// The storage of the browsers keeps some 5 Mi characters an origin
// (Chromium: 5 242 880), so a larger file is not offered to it.
inline constexpr std::size_t stored_measurement_most = std::size_t{5} << 20;

std::string stored_measurement_name(int n);
std::string stored_measurement(int n, const LoadSource& measurement);
// Measurement `n` read back whole (its name, port and text: measurement_source
// reads its sweep), or what is wrong with it.
Result<LoadSource> read_stored_measurement(std::string_view item, int n);

}  // namespace host
