// Hooks into libraries that SDL loads itself, looked up at run time so that
// the package need not depend on them: the sound library's messages, and
// Xlib's end of the process when the display goes away.
#pragma once

namespace host {

// Gives libasound an error handler that drops its diagnostics; done once,
// before SDL opens a sound device.
void quiet_sound_library();

// Once SDL shows the window through Xlib: a lost connection to the display
// is said in the program's words before the process ends.
void catch_lost_display();

}  // namespace host
