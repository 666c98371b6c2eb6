#include "host/window/window_host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define SMITHCALC_HAVE_ALSA 1
#endif

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "host/files/design_file.h"
#include "host/files/key_recorder.h"
#include "host/files/measured_loads.h"
#include "host/files/png_snapshot.h"
#include "host/files/printer_file.h"
#include "host/run/key_table.h"
#include "host/run/status_line.h"
#include "host/run/stop_signals.h"
#include "host/run/typed_text.h"
#include "host/run/undo_session.h"
#include "host/run/utf8.h"
#include "platform/host.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace host {
namespace {

using platform::Key;

// The bell: a short square-wave tone, about what a PC speaker gives.
constexpr int bell_rate_hz = 22050;
constexpr int bell_pitch_hz = 800;
constexpr int bell_length_ms = 200;
constexpr std::int16_t bell_amplitude = 6000;
// The device stays open this long after the queue empties, so that the
// samples already handed to the sound system are heard to the end.
constexpr Uint32 bell_tail_ms = 250;
// More than this many tones queued means the user hears a bell already.
constexpr Uint32 bell_queue_limit_bytes = 4u * bell_rate_hz * bell_length_ms / 1000 * 2;

// The keypad's keys, which SDL reports apart from the main ones; without
// Num Lock the digits act as the editing keys printed on them.
struct KeypadKey {
  SDL_Scancode scancode;
  std::string_view name;
  bool only_without_num_lock;
};
constexpr KeypadKey keypad_keys[] = {
    {SDL_SCANCODE_KP_ENTER, "Enter", false}, {SDL_SCANCODE_KP_7, "Home", true},
    {SDL_SCANCODE_KP_8, "Up", true},         {SDL_SCANCODE_KP_9, "PgUp", true},
    {SDL_SCANCODE_KP_4, "Left", true},       {SDL_SCANCODE_KP_6, "Right", true},
    {SDL_SCANCODE_KP_1, "End", true},        {SDL_SCANCODE_KP_2, "Down", true},
    {SDL_SCANCODE_KP_3, "PgDn", true},       {SDL_SCANCODE_KP_0, "Ins", true},
    {SDL_SCANCODE_KP_PERIOD, "Del", true},
};

const KeyRow* table_row(const SDL_Keysym& keysym) {
  // A letter is the letter of the user's layout (Ctrl-A is where A is
  // printed); a layout without Latin letters keeps the US places.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
    return key_by_name(std::string_view(&"ABCDEFGHIJKLMNOPQRSTUVWXYZ"[keysym.sym - SDLK_a], 1));
  if (const KeyRow* row = key_by_hid_usage(keysym.scancode)) return row;
  for (const KeypadKey& k : keypad_keys)
    if (k.scancode == keysym.scancode && !(k.only_without_num_lock && (keysym.mod & KMOD_NUM)))
      return key_by_name(k.name);
  return nullptr;
}

bool is_modifier(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
         scancode == SDL_SCANCODE_MODE || scancode == SDL_SCANCODE_CAPSLOCK ||
         scancode == SDL_SCANCODE_NUMLOCKCLEAR || scancode == SDL_SCANCODE_SCROLLLOCK;
}

#ifdef SMITHCALC_HAVE_ALSA
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}
#endif

// DELIBERATE: no messages of the sound library. SDL loads libasound when
// it looks for a sound device, and libasound prints its own diagnostics to
// standard error (ten lines on a machine without a sound card) unless the
// program gives it an error handler. The library is loaded here the way
// SDL loads it, so both share the one handler, and the package need not
// depend on it.
void quiet_sound_library() {
#ifdef SMITHCALC_HAVE_ALSA
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA: nothing to quieten; kept loaded for SDL otherwise
  if (const auto set_handler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
          dlsym(alsa, "snd_lib_error_set_handler")))
    set_handler(drop_alsa_message);
#endif
}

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

// Xlib ends the process when the connection to the display breaks; this
// says so in the program's words first. The output files hold every line
// and key already, as each is written at once.
extern "C" int display_lost(void*) {
  static constexpr char reason[] = "smithcalc: the display went away; the run ends\n";
  [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, reason, sizeof reason - 1);
  _exit(platform::exit_screen_failed);
}

// Xlib, when SDL shows the window through it (loaded by SDL, so looked up).
void catch_lost_display() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(display_lost);
  dlclose(xlib);
}

class WindowHost final : public SessionFront {
 public:
  explicit WindowHost(const WindowSettings& options)
      : options_(options),
        printer_(options.printer_path),
        recorder_(options.record_path),
        design_(options.save_path) {
    status_.printer = options.printer_path;
  }
  ~WindowHost() override;

  // False with the reason in `error` when there is no screen to show.
  bool open(std::string& error);
  int run(const TypedAhead& typed);

  void show_wait(platform::WaitKind kind, platform::WaitPlace place) override;
  void await_input(platform::WaitKind kind) override;
  void print(std::string_view bytes) override {
    stop_or_break();
    printer_.write(bytes);
    stop_or_break();  // a printer that holds the run up is left to a signal
  }
  void ring() override;

 private:
  bool open_audio();
  void close_audio_when_done();
  void handle(const SDL_Event& event);
  void key_down(const SDL_KeyboardEvent& event);
  void text_input(std::string_view text);
  void dropped_file(const char* path);
  void beep_and_tell(const std::string& message);
  void type(Key key);
  void present();
  void save_screen();
  void show_status();
  void watch_stop_signals();

  const WindowSettings& options_;
  PrinterFile printer_;
  KeyRecorder recorder_;
  DesignFile design_;
  UndoSession session_{*this};
  HostStatus status_;
  std::string shown_title_;
  // The main menu waits for its choice: a dropped file is taken now.
  bool menu_waits_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;  // open only while a bell sounds (open_audio)
  bool no_sound_ = false;        // a device could not be had: the bell is silent
  Uint32 bell_ends_ms_ = 0;
  // The last picture presented: the screen's generation and the cursor.
  std::uint64_t shown_generation_ = 0;
  bool shown_cursor_ = false;
  int shown_cursor_column_ = -1;
  int shown_cursor_row_ = -1;
  bool must_present_ = true;
  // The key that was just answered from its KEYDOWN: its TEXTINPUT (X11
  // sends one after Alt+letter) must not type a second key.
  bool drop_next_text_ = false;
};

WindowHost::~WindowHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  // The window is left to the end of the process, which follows at once.
  // Under X11, SDL wakes its own event wait by sending the window an event
  // on a second connection; a window destroyed before the server has
  // delivered the last of these makes SDL_Quit's closing of that
  // connection fail with BadWindow, and Xlib then exits with status 1.
  if (!window_) SDL_Quit();
}

bool WindowHost::open(std::string& error) {
  // The software renderer starts in a fraction of the time of OpenGL through
  // Mesa and needs a tenth of the memory, for the same pixels.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Signals are the host's own (stop_signals.h): Ctrl-C in the terminal is
  // no closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // DELIBERATE: only drivers that show something: with no display SDL would
  // otherwise settle for its offscreen driver and run with nothing to see. A
  // driver named in SDL_VIDEODRIVER still wins.
  // Wayland is tried only where a session can have it; elsewhere its
  // library only complains on standard error.
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const bool wayland = runtime_dir && *runtime_dir;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) error += " (DISPLAY is not set)";
    return false;
  }
  const int scale = options_.scale;
  window_ = SDL_CreateWindow("smithcalc", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             platform::screen_width * scale, platform::screen_height * scale,
                             SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, platform::screen_width, platform::screen_height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 platform::screen_width, platform::screen_height);
  }
  if (!texture_) {
    error = SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  catch_lost_display();
  watch_stop_signals();
  printer_.warning().on_warning([this](const std::string& w) {
    status_.printer_fault = w;
    show_status();
  });
  const auto other = [this](const std::string& w) {
    status_.warning = w;
    show_status();
  };
  recorder_.warning().on_warning(other);
  design_.warning().on_warning(other);
  show_status();
  return true;
}

void WindowHost::show_status() {
  status_.undo_steps = session_.undo_steps();
  status_.redo_steps = session_.redo_steps();
  const std::string title = window_title(status_);
  if (title == shown_title_) return;
  SDL_SetWindowTitle(window_, title.c_str());
  shown_title_ = title;
}

// SDL_WaitEvent sleeps on the display's connection alone, and a signal
// handler may not call SDL; a thread turns the handler's byte into an event.
// It sleeps in poll() and is left to the end of the process.
void WindowHost::watch_stop_signals() {
  const int fd = stop_signal_fd();
  const Uint32 wake_event = SDL_RegisterEvents(1);
  if (fd < 0 || wake_event == static_cast<Uint32>(-1)) return;
  std::thread([fd, wake_event] {
    // The signals are the main thread's to take, so that they break off
    // its system calls.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&stops, number);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    for (;;) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, -1) < 0 && errno != EINTR) return;
      char bytes[16];
      while (read(fd, bytes, sizeof bytes) > 0) {
      }
      SDL_Event event{};
      event.type = wake_event;
      SDL_PushEvent(&event);
    }
  }).detach();
}

// DELIBERATE: the sound device is open only while the bell sounds: an open
// SDL audio device runs a thread that wakes the process every few
// milliseconds, even when paused.
bool WindowHost::open_audio() {
  if (audio_) return true;
  if (no_sound_) return false;
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = bell_rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  // Asked once: with no sound device the bell stays silent, and the program
  // goes on.
  no_sound_ = audio_ == 0;
  if (no_sound_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (audio_) SDL_PauseAudioDevice(audio_, 0);
  return audio_ != 0;
}

void WindowHost::ring() {
  if (!open_audio() || SDL_GetQueuedAudioSize(audio_) > bell_queue_limit_bytes) return;
  constexpr int samples = bell_rate_hz * bell_length_ms / 1000;
  std::int16_t tone[samples];
  // Half periods counted in whole samples, so the pitch is right on average.
  for (int i = 0; i < samples; ++i)
    tone[i] = (i * 2 * bell_pitch_hz / bell_rate_hz) % 2
                  ? bell_amplitude
                  : static_cast<std::int16_t>(-bell_amplitude);
  SDL_QueueAudio(audio_, tone, sizeof tone);
  const Uint32 queued_ms = SDL_GetQueuedAudioSize(audio_) / 2 * 1000 / bell_rate_hz;
  bell_ends_ms_ = SDL_GetTicks() + queued_ms + bell_tail_ms;
}

void WindowHost::close_audio_when_done() {
  if (!audio_ || SDL_GetQueuedAudioSize(audio_) > 0 ||
      SDL_TICKS_PASSED(SDL_GetTicks(), bell_ends_ms_) == SDL_FALSE)
    return;
  SDL_CloseAudioDevice(audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = 0;
}

int WindowHost::run(const TypedAhead& typed) {
  // What the host types for the user is one step each: the measurement's
  // loads, and the key script to start from.
  session_.type_block(typed.loads, typed.source);
  session_.type_block(typed.script);
  for (const auto* inputs : {&typed.loads, &typed.script})
    for (const Input& input : *inputs) recorder_.record(input);
  return session_.run();
}

void WindowHost::show_wait(platform::WaitKind, platform::WaitPlace place) {
  menu_waits_ = place == platform::WaitPlace::main_menu;
  if (menu_waits_) design_.write();
  // Keys queued: a stop signal ends the run (see stop_or_break).
  if (session_.has_input()) stop_or_break();
  show_status();
  present();
}

void WindowHost::await_input(platform::WaitKind kind) {
  // Take what has arrived without blocking, then sleep in SDL_WaitEvent
  // until a key is there: no CPU is used while the program waits.
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  for (;;) {
    if (stop_or_break(session_.has_input() ? std::nullopt : std::optional(kind))) type(break_key());
    if (session_.has_input()) break;
    present();
    close_audio_when_done();
    if (audio_) {
      // A bell sounds: wake when it has ended to close the device.
      if (SDL_WaitEventTimeout(&event, bell_tail_ms)) handle(event);
      continue;
    }
    if (!SDL_WaitEvent(&event)) {
      std::fprintf(stderr, "smithcalc: the window lost its events: %s\n", SDL_GetError());
      platform::end_run(platform::exit_screen_failed);
    }
    handle(event);
    while (!session_.has_input() && SDL_PollEvent(&event)) handle(event);
  }
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: platform::end_run(platform::exit_ok);
    case SDL_KEYDOWN: key_down(event.key); break;
    case SDL_TEXTINPUT: text_input(event.text.text); break;
    case SDL_DROPFILE:
      dropped_file(event.drop.file);
      SDL_free(event.drop.file);
      break;
    case SDL_DROPTEXT: SDL_free(event.drop.file); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        must_present_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: must_present_ = true; break;
    default: break;
  }
}

void WindowHost::key_down(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& keysym = event.keysym;
  if (keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
    if (!event.repeat) save_screen();
    drop_next_text_ = true;
    return;
  }
  const KeyRow* row = table_row(keysym);
  if (!row) {
    // A modifier on its own is no key; any other key types its text, if any.
    if (!is_modifier(keysym.scancode)) drop_next_text_ = false;
    return;
  }
  const bool shift = keysym.mod & KMOD_SHIFT;
  const bool ctrl = keysym.mod & KMOD_CTRL;
  // AltGr (reported as right Alt with Mode) picks characters of the layout.
  const bool alt =
      (keysym.mod & KMOD_LALT) || ((keysym.mod & KMOD_RALT) && !(keysym.mod & KMOD_MODE));
  if (is_letter_row(*row) && !ctrl && !alt) {
    // A plain letter comes as text, in the user's layout.
    drop_next_text_ = false;
    return;
  }
  type(bios_key(*row, shift, ctrl, alt));
  drop_next_text_ = true;
}

void WindowHost::text_input(std::string_view text) {
  if (drop_next_text_) {
    drop_next_text_ = false;
    return;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const auto code_point = next_utf8(text, i);
    if (!code_point) {
      ++i;  // not UTF-8: skipped
      continue;
    }
    if (const std::uint8_t c = typed_code(*code_point)) type({c, 0});
  }
}

// A measurement dropped on the window does what --load does with its
// defaults, as if the user had typed its loads at the main menu.
void WindowHost::dropped_file(const char* path) {
  if (!menu_waits_ || session_.has_input()) {
    beep_and_tell(std::string(path) + ": a measurement is taken only while the main menu waits");
    return;
  }
  const auto keys = measurement_keys(path, {});
  if (!keys) {
    beep_and_tell(keys.error());
    return;
  }
  const std::vector<Input> inputs(keys->begin(), keys->end());
  session_.type_block(inputs);
  for (const Input& input : inputs) recorder_.record(input);
  menu_waits_ = false;
}

void WindowHost::beep_and_tell(const std::string& message) {
  std::fprintf(stderr, "smithcalc: %s\n", message.c_str());
  ring();
}

void WindowHost::type(Key key) {
  const Input input = keyboard_input(key);
  session_.type(input);
  recorder_.record(input);
}

void WindowHost::present() {
  const platform::Screen& screen = platform::screen;
  const bool cursor = screen.cursor_visible;
  if (!must_present_ && screen.generation == shown_generation_ && cursor == shown_cursor_ &&
      (!cursor ||
       (screen.cursor_column == shown_cursor_column_ && screen.cursor_row == shown_cursor_row_)))
    return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < platform::screen_height; ++y) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < platform::screen_width; ++x)
      line[x] = 0xFF000000u | platform::palette[screen.pixels[y][x]];
  }
  // The cursor: an underline in the bottom two pixel rows of the cell where
  // typing goes, white so it shows on every colour but white.
  if (cursor && screen.cursor_column >= 0 && screen.cursor_column < platform::text_columns &&
      screen.cursor_row >= 0 && screen.cursor_row < platform::text_rows) {
    for (int y = platform::cell_height - 2; y < platform::cell_height; ++y) {
      auto* line = reinterpret_cast<Uint32*>(
          static_cast<Uint8*>(pixels) + (screen.cursor_row * platform::cell_height + y) * pitch);
      for (int x = 0; x < platform::cell_width; ++x)
        line[screen.cursor_column * platform::cell_width + x] = 0xFF000000u | platform::palette[15];
    }
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shown_generation_ = screen.generation;
  shown_cursor_ = cursor;
  shown_cursor_column_ = screen.cursor_column;
  shown_cursor_row_ = screen.cursor_row;
  must_present_ = false;
}

void WindowHost::save_screen() {
  const std::string name = fresh_snapshot_name();
  if (!write_png_snapshot(name)) return;  // the reason is on standard error
  std::error_code ignored;
  const std::filesystem::path where = std::filesystem::absolute(name, ignored);
  std::fprintf(stderr, "smithcalc: the screen is saved in %s\n", where.string().c_str());
  status_.picture = where.string();
  show_status();
}

}  // namespace

int run_window(const WindowSettings& options, const TypedAhead& typed) {
  WindowHost window(options);
  std::string error;
  if (!window.open(error)) {
    // What the program reports when the screen mode cannot be set; the
    // host's reason follows.
    std::fputs("Illegal function call\n", stderr);
    std::fprintf(stderr, "smithcalc: cannot open the window: %s\n", error.c_str());
    std::fputs("smithcalc: without a display, try --headless --keys FILE\n", stderr);
    return platform::exit_screen_failed;
  }
  return window.run(typed);
}

}  // namespace host
