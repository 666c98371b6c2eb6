// Up and Down at the review of a section, in every host: the section's
// value 1 % larger or smaller (Shift: 10 %), typed into the session as the
// undos of its last value and the keys of the new one.
#pragma once

#include <optional>

#include "host/run/undo_session.h"
#include "platform/design_notes.h"
#include "platform/keyboard.h"

namespace host {

// The section as the calculator will store it once the typed keys are
// taken; none, with nothing typed, when `key` is neither Up nor Down, keys
// are still waiting, or the section under review has no value. The host
// asks only while the review waits.
std::optional<platform::SectionNote> type_tuning(UndoSession& session, platform::Key key,
                                                 bool shift);

}  // namespace host
