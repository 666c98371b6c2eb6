// A function of a shared library found at run time, for the libraries SDL
// loads itself: the package need not depend on them.
#pragma once

namespace host {

enum class Loading {
  load,       // loads the library where it is not yet, and keeps it loaded
  if_loaded,  // only from a library already loaded
};

// The function `name` of the library `soname`, or nullptr where there is no
// such library (or the system loads none at run time) or it has no such
// function.
void* library_function(const char* soname, const char* name, Loading loading);

}  // namespace host
