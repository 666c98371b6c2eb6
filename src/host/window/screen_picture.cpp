#include "host/window/screen_picture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/files/png_snapshot.h"

namespace host {
namespace {

// A fresh file name in the working directory for a Print Screen picture.
std::string fresh_snapshot_name() {
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "smithcalc-%04d.png", n);
    std::error_code ignored;
    if (!std::filesystem::exists(name, ignored)) return name;
  }
  return "smithcalc-screen.png";
}

}  // namespace

Result<std::string> save_screen_picture() {
  const std::string name = fresh_snapshot_name();
  if (const auto written = write_png_snapshot(name); !written)
    return Failure{"cannot write " + name + ": " + written.error()};
  std::error_code ignored;
  return std::filesystem::absolute(name, ignored).string();
}

}  // namespace host
