// This program's own file, and another program started in its place.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The folder of this program's file, found from the system where it tells
// (Linux's /proc/self/exe), else from `argv0` as started: a path, or a name
// looked up in PATH. Empty where neither says.
std::filesystem::path own_folder(const char* argv0);

// Whether this user may run the file at `path`.
bool runnable(const std::filesystem::path& path);

// Replaces this process with `program`, given `argv`; returns only when it
// cannot start, with the errno why.
int start_in_place(const std::filesystem::path& program, char** argv);

}  // namespace host
