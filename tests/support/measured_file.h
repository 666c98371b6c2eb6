// A measurement's file as a session keeps it (its name, port and bytes),
// its sweep not read: what a kept or stored session is given to keep.
#pragma once

#include <string>

#include "host/base/design_record.h"

inline host::LoadSource measured_file(std::string name, int port, std::string text) {
  host::LoadSource file;
  file.name = std::move(name);
  file.port = port;
  file.text = std::move(text);
  return file;
}
