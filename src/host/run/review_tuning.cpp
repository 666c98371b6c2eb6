#include "host/run/review_tuning.h"

#include "host/design/design_match.h"
#include "host/keys/key_table.h"

namespace host {

std::optional<platform::SectionNote> type_tuning(UndoSession& session, platform::Key key,
                                                 bool shift) {
  const bool up = key == key_codes::ext(72);
  if ((!up && key != key_codes::ext(80)) || session.has_input() || !session.design().computed)
    return std::nullopt;
  // Down by the step that Up undoes: 10 % up and then down comes back.
  const double step = shift ? 10 : 1;
  const auto tuned = tuning(*session.design().computed, up ? step : -100 * step / (100 + step));
  if (!tuned) return std::nullopt;
  for (std::size_t k = 0; k < tuned->undos; ++k) session.type(Input(Step::undo));
  session.type_block(tuned->keys);
  return tuned->section;
}

}  // namespace host
