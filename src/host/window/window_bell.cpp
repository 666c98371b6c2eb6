#include "host/window/window_bell.h"

#include <SDL.h>

#include <cstdint>

#include "host/run/bell_and_cursor.h"
#include "host/window/library_hooks.h"

namespace host {
namespace {

constexpr int rate_hz = 22050;
constexpr int pitch_hz = bell_pitch_hz;
constexpr int length_ms = bell_length_ms;
constexpr std::int16_t amplitude = 6000;
// More than this many tones queued means the user hears a bell already.
constexpr Uint32 queue_limit_bytes = 4u * rate_hz * length_ms / 1000 * 2;

}  // namespace

WindowBell::~WindowBell() {
  if (device_) SDL_CloseAudioDevice(device_);
}

// DELIBERATE: the sound device is open only while the bell sounds: an open
// SDL audio device runs a thread that wakes the process every few
// milliseconds, even when paused.
bool WindowBell::open() {
  if (device_) return true;
  if (no_sound_) return false;
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  // Asked once: with no sound device the bell stays silent, and the program
  // goes on.
  no_sound_ = device_ == 0;
  if (no_sound_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (device_) SDL_PauseAudioDevice(device_, 0);
  return device_ != 0;
}

void WindowBell::ring() {
  if (!open() || SDL_GetQueuedAudioSize(device_) > queue_limit_bytes) return;
  constexpr int samples = rate_hz * length_ms / 1000;
  std::int16_t tone[samples];
  // Half periods counted in whole samples, so the pitch is right on average.
  for (int i = 0; i < samples; ++i)
    tone[i] = (i * 2 * pitch_hz / rate_hz) % 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
  SDL_QueueAudio(device_, tone, sizeof tone);
  const Uint32 queued_ms = SDL_GetQueuedAudioSize(device_) / 2 * 1000 / rate_hz;
  ends_ms_ = SDL_GetTicks() + queued_ms + tail_ms;
}

void WindowBell::close_when_done() {
  if (!device_ || SDL_GetQueuedAudioSize(device_) > 0 ||
      SDL_TICKS_PASSED(SDL_GetTicks(), ends_ms_) == SDL_FALSE)
    return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace host
