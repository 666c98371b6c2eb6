// Print Screen in the window: the screen saved as a PNG in the working
// directory, under the first name smithcalc-NNNN.png not yet taken.
#pragma once

#include <string>

#include "host/base/result.h"

namespace host {

// The picture's full path, or why it was not written (the name given).
Result<std::string> save_screen_picture();

}  // namespace host
