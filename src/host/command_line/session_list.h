// smithcalc --sessions: the kept sessions (kept_session.h), the last first,
// each with when it started, its keys, the files it loaded and the parts
// of its last design.
#pragma once

#include <cstdio>

namespace host {

// Writes the list to `out`; returns the exit status.
int list_kept_sessions(std::FILE* out);

}  // namespace host
