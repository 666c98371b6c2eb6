// The bell: a short square-wave tone through the sound device, about what
// a PC speaker gives. Without a sound device it is silent and the program
// goes on.
#pragma once

#include <SDL_audio.h>
#include <SDL_stdinc.h>

namespace host {

class WindowBell {
 public:
  // The device stays open this long after the queue empties, so that the
  // samples already handed to the sound system are heard to the end.
  static constexpr Uint32 tail_ms = 250;

  WindowBell() = default;
  ~WindowBell();
  WindowBell(const WindowBell&) = delete;
  WindowBell& operator=(const WindowBell&) = delete;

  void ring();
  // A tone sounds, or its tail: the host wakes within tail_ms to call
  // close_when_done.
  bool sounding() const { return device_ != 0; }
  void close_when_done();

 private:
  bool open();

  SDL_AudioDeviceID device_ = 0;  // open only while a bell sounds
  bool no_sound_ = false;         // a device could not be had: the bell is silent
  Uint32 ends_ms_ = 0;
};

}  // namespace host
