/*
 * Writes each key's notation to the file and flushes it at once, so the text does not wait in the
 * stdio buffer.
 */
#include "host/files/key_recorder.h"

#include "host/run/key_notation.h"

namespace host {

KeyRecorder::~KeyRecorder() {
  if (file_) std::fclose(file_);
}

bool KeyRecorder::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void KeyRecorder::record(platform::Key key) {
  if (!file_) return;
  const std::string text = key_to_notation(key);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

}  // namespace host
