/*
 * Looks a function up through dlopen and dlsym, or returns nullptr where the system lacks them.
 */
#include "host/os/library_function.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace host {

void* library_function([[maybe_unused]] const char* soname, [[maybe_unused]] const char* name,
                       [[maybe_unused]] Loading loading) {
#if __has_include(<dlfcn.h>) && defined(RTLD_NOLOAD)
  const bool loaded_only = loading == Loading::if_loaded;
  // RTLD_NOLOAD yields a handle just for a library already present; under Loading::load the handle
  // stays open, keeping the function valid.
  void* const library = dlopen(soname, RTLD_NOW | (loaded_only ? RTLD_NOLOAD : RTLD_LOCAL));
  if (!library) return nullptr;
  void* const function = dlsym(library, name);
  // One loaded already is held by whoever loaded it.
  if (loaded_only) dlclose(library);
  return function;
#else
  return nullptr;
#endif
}

}  // namespace host
