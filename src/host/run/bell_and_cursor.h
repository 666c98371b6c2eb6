// How every host with a screen rings and shows where typing goes: the bell
// is a short square-wave tone, about what a PC speaker gives; the cursor an
// underline in the bottom pixel rows of its cell, white on every colour.
#pragma once

namespace host {

inline constexpr int bell_pitch_hz = 800;
inline constexpr int bell_length_ms = 200;
inline constexpr int cursor_height_px = 2;
inline constexpr int cursor_colour = 15;

}  // namespace host
