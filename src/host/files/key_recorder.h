// The --record file: every key pushed to the program, in key notation.
#pragma once

#include <cstdio>
#include <string>

#include "platform/keyboard.h"

namespace host {

class KeyRecorder {
 public:
  KeyRecorder() = default;
  ~KeyRecorder();
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;
  bool open(const std::string& path);  // false when it cannot be created
  void record(platform::Key key);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace host
