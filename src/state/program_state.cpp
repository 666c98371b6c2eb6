#include "state/program_state.h"

namespace smith {

ProgramState state;

}  // namespace smith
