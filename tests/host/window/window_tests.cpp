// The window host under a virtual X server: real key events typed with
// xdotool, the window captured and compared pixel for pixel with the
// headless host's picture of the same moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "host/design/design_match.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/readout/readout.h"
#include "host/readout/readout_table.h"
#include "host/touchstone/touchstone.h"
#include "host/window/window_panel.h"
#include "support/png_read.h"
#include "window/x11_close.h"
#include "window/x11_drop.h"

namespace {

using namespace std::chrono_literals;
using host_testing::Child;
using host_testing::ChildOptions;
using host_testing::eventually;
using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::on_path;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

constexpr std::uint32_t pc_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A binary PPM as ImageMagick writes it.
RgbImage read_ppm(const std::string& path) {
  RgbImage image;
  const std::string data = read_file(path);
  std::size_t i = 0;
  auto token = [&]() {
    for (;;) {
      while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
      if (i < data.size() && data[i] == '#') {
        while (i < data.size() && data[i] != '\n') ++i;
        continue;
      }
      break;
    }
    const std::size_t start = i;
    while (i < data.size() && !std::isspace(static_cast<unsigned char>(data[i]))) ++i;
    return data.substr(start, i - start);
  };
  if (token() != "P6") return image;
  const int width = std::atoi(token().c_str());
  const int height = std::atoi(token().c_str());
  if (token() != "255") return image;
  ++i;
  if (width <= 0 || height <= 0 || data.size() - i < std::size_t(width) * height * 3) return image;
  image.width = width;
  image.height = height;
  for (std::size_t p = 0; p < std::size_t(width) * height; ++p, i += 3)
    image.pixels.push_back((std::uint32_t(std::uint8_t(data[i])) << 16) |
                           (std::uint32_t(std::uint8_t(data[i + 1])) << 8) |
                           std::uint8_t(data[i + 2]));
  return image;
}

// The headless picture in colours, each pixel `scale` times in each direction.
RgbImage expected_picture(const std::string& png_path, int scale) {
  const auto png = testing_support::read_png(png_path);
  RgbImage image;
  if (!png.ok || png.width != 640 || png.height != 480) return image;
  image.width = 640 * scale;
  image.height = 480 * scale;
  image.pixels.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[std::size_t(y) * image.width + x] =
          pc_colours[png.pixels[std::size_t(y / scale) * 640 + x / scale] & 15];
  return image;
}

// Pixels of `window` that differ from `picture` placed at (left, top), with
// black everywhere around it.
long mismatches(const RgbImage& window, const RgbImage& picture, int left, int top) {
  if (window.pixels.empty() || picture.pixels.empty()) return -1;
  long bad = 0;
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const int px = x - left, py = y - top;
      const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
      bad += window.at(x, y) != (inside ? picture.at(px, py) : 0u);
    }
  return bad;
}

// A figure of the report and the decimals the panel shows it with.
struct PointRowField {
  const char* key;
  int decimals;
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    dir_ = make_temp_dir("window");
    std::string error;
    ASSERT_TRUE(xvfb_.start(error, screen_)) << error;
    display_ = xvfb_.name();
  }

  ChildOptions in_display() const {
    ChildOptions options;
    options.working_dir = dir_;
    // The kept sessions go to the test's own folder, never to a home.
    options.set_env = {{"DISPLAY", display_}, {"XDG_STATE_HOME", dir_ + "/state"}};
    if (system_sound_) {
      // SDL picks the sound system as on a desktop.
    } else if (audio_file_.empty()) {
      options.set_env.push_back({"SDL_AUDIODRIVER", "dummy"});
    } else {
      options.set_env.push_back({"SDL_AUDIODRIVER", "disk"});
      options.set_env.push_back({"SDL_DISKAUDIOFILE", audio_file_});
    }
    // A UTF-8 locale, as on a desktop: X input methods give text beyond
    // ASCII only in one.
    options.set_env.push_back({"LANG", "C.UTF-8"});
    options.set_env.push_back({"LC_ALL", "C.UTF-8"});
    // In a sanitizer build, what the system's libraries keep is not ours.
    options.set_env.push_back({"LSAN_OPTIONS",
                               "print_suppressions=0:suppressions=" SMITHCALC_SOURCE_DIR
                               "/tests/host/system-libraries.supp"});
    options.unset_env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    if (no_history_)
      options.set_env.push_back({"SMITHCALC_NO_HISTORY", "1"});
    else
      options.unset_env.push_back("SMITHCALC_NO_HISTORY");
    if (system_sound_) options.unset_env.push_back("SDL_AUDIODRIVER");
    options.timeout = 15s;
    return options;
  }

  std::string tool(std::vector<std::string> argv) {
    const auto result = run_child(argv, in_display());
    EXPECT_EQ(result.status, 0) << argv[0] << " " << argv[1] << ": " << result.err;
    return result.out;
  }

  // Starts smithcalc in the display and returns its window, focused.
  std::string open_window(Child& program, std::vector<std::string> args) {
    args.insert(args.begin(), SMITHCALC_BINARY);
    EXPECT_TRUE(program.start(args, in_display()));
    std::string window;
    EXPECT_TRUE(eventually([&] {
      const auto found = run_child({"xdotool", "search", "--name", "^smithcalc"}, in_display());
      window = found.out.substr(0, found.out.find('\n'));
      return !window.empty() || !program.running();
    })) << program.err();
    EXPECT_FALSE(window.empty()) << program.err();
    if (!window.empty()) tool({"xdotool", "windowfocus", "--sync", window});
    return window;
  }

  std::string title_of(const std::string& window) {
    const auto name = run_child({"xdotool", "getwindowname", window}, in_display());
    return name.out.substr(0, name.out.find('\n'));
  }

  // Waits until the title is `want`.
  void expect_title(const std::string& window, const std::string& want) {
    std::string got;
    const bool same = eventually([&] { return (got = title_of(window)) == want; });
    EXPECT_TRUE(same) << "title \"" << got << "\", not \"" << want << "\"";
  }

  RgbImage capture(const std::string& window) {
    const std::string path = dir_ + "/capture.ppm";
    std::filesystem::remove(path);
    if (run_child({"import", "-window", window, "-depth", "8", "ppm:" + path}, in_display())
            .status != 0)
      return {};
    return read_ppm(path);
  }

  // Waits until the window shows `picture` at (left, top); on failure keeps
  // the capture beside the test as window-ACTUAL.ppm.
  void expect_window_shows(const std::string& window, const RgbImage& picture, int width,
                           int height, int left, int top) {
    RgbImage shown;
    long bad = -1;
    const bool same = eventually([&] {
      shown = capture(window);
      if (shown.width != width || shown.height != height) return false;
      bad = mismatches(shown, picture, left, top);
      return bad == 0;
    });
    if (!same)
      std::filesystem::copy_file(dir_ + "/capture.ppm", "window-ACTUAL.ppm",
                                 std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(same) << "window " << shown.width << "x" << shown.height << ", " << bad
                      << " pixels differ; see window-ACTUAL.ppm";
  }

  // The headless picture at the last wait for the keys of `script`; its
  // screen log goes to `log` when given.
  std::string headless_picture(const std::string& script, std::string* log = nullptr) {
    const std::string shots = make_temp_dir("shots");
    write_file(shots + "/keys", script);
    const auto run =
        run_child({SMITHCALC_BINARY, "--headless", "--keys", shots + "/keys", "--snapshot-dir",
                   shots, "--printer", shots + "/printer", "--screen-log", shots + "/log"});
    if (log) *log = read_file(shots + "/log");
    EXPECT_EQ(run.status, 3) << run.err;  // the script runs out at the last wait
    int last = 0;
    char name[32];
    for (;;) {
      std::snprintf(name, sizeof name, "/screen-%04d.png", last + 1);
      if (!file_exists(shots + name)) break;
      ++last;
    }
    // The entry before the end entry is the last wait.
    std::snprintf(name, sizeof name, "/screen-%04d.png", last - 1);
    return shots + name;
  }

  // Where the window's top left corner is and its size, as X tells them.
  struct Geometry {
    int x = -1, y = -1, width = 0, height = 0;
  };
  Geometry geometry_of(const std::string& window) {
    std::istringstream shell(tool({"xdotool", "getwindowgeometry", "--shell", window}));
    Geometry g;
    for (std::string line; std::getline(shell, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (name == "X") g.x = value;
      if (name == "Y") g.y = value;
      if (name == "WIDTH") g.width = value;
      if (name == "HEIGHT") g.height = value;
    }
    return g;
  }

  std::string screen_ = "2400x1600x24";  // Xvfb's screen
  std::string dir_;
  std::string display_;
  std::string audio_file_;     // empty: no sound device
  bool system_sound_ = false;  // the sound system SDL finds, not a stand-in
  bool no_history_ = false;    // SMITHCALC_NO_HISTORY=1 in the environment
  host_testing::VirtualDisplay xvfb_;
};

TEST_F(WindowTest, TypedKeysShowWhatTheHeadlessHostShows) {
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--record", "rec", "--printer", "printer.txt"});
  ASSERT_FALSE(window.empty());
  expect_window_shows(window, expected_picture(headless_picture(""), 1), 640, 480, 0, 0);

  // Keys the menu passes over, of every kind the window translates, then
  // Home, g and g (printer on, off, on).
  tool({"xdotool", "key", "--delay", "40", "1", "F1", "shift+F1", "alt+q", "ctrl+b", "Left", "Tab",
        "shift+Tab", "Escape", "m", "KP_Enter", "Home", "g", "g"});
  const std::string typed = "1{F1}{Scan-84}{Alt-Q}{Ctrl-B}{Left}{Tab}{Scan-15}{Esc}m\n{Home}gg";
  EXPECT_TRUE(eventually([&] { return read_file(dir_ + "/rec") == typed; }))
      << "recorded: " << read_file(dir_ + "/rec");
  const std::string picture = headless_picture(typed);
  expect_window_shows(window, expected_picture(picture, 1), 640, 480, 0, 0);

  // Print Screen saves the picture and the program never sees the key.
  tool({"xdotool", "key", "Print"});
  const std::string saved = dir_ + "/smithcalc-0001.png";
  ASSERT_TRUE(eventually([&] {
    return program.err().find("smithcalc-0001.png") != std::string::npos;
  })) << program.err();
  const auto saved_png = testing_support::read_png(saved);
  const auto headless_png = testing_support::read_png(picture);
  ASSERT_TRUE(saved_png.ok);
  EXPECT_EQ(saved_png.colour_type, 3);
  EXPECT_EQ(saved_png.palette, headless_png.palette);
  EXPECT_TRUE(saved_png.pixels == headless_png.pixels);

  tool({"xdotool", "key", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/rec"), typed + "l");
  EXPECT_FALSE(file_exists(dir_ + "/printer.txt"));
}

TEST_F(WindowTest, WholeNumberZoomCentredOnBlackAndClosing) {
  Child program;
  const std::string window = open_window(program, {"--scale", "2"});
  ASSERT_FALSE(window.empty());
  const RgbImage menu_2x = expected_picture(headless_picture(""), 2);
  expect_window_shows(window, menu_2x, 1280, 960, 0, 0);

  // 1500x1000 holds the picture twice (not 2.34 or 2.08 times), centred.
  tool({"xdotool", "windowsize", window, "1500", "1000"});
  expect_window_shows(window, menu_2x, 1500, 1000, (1500 - 1280) / 2, (1000 - 960) / 2);
  // Too small for twice: once, centred.
  tool({"xdotool", "windowsize", window, "700", "1000"});
  expect_window_shows(window, expected_picture(headless_picture(""), 1), 700, 1000, 30, 260);

  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
  EXPECT_EQ(program.wait(15s), 0) << program.err();
}

// Without --scale the window is as large as the screen holds whole: on a
// laptop's 1366x768 and on 1024x768 once, on 2400x1600 three times. A
// --scale too large for the screen is centred no more in the direction it
// does not fit: it starts at the screen's edge, where the table's first
// rows and columns are, never above or left of it.
struct ScreenCase {
  const char* screen;
  int width, height;  // of the screen
  int fitting_scale;
};

class WindowOnScreenTest : public WindowTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    screen_ = std::string(GetParam().screen) + "x24";
    WindowTest::SetUp();
  }
};

TEST_P(WindowOnScreenTest, WindowFitsTheScreen) {
  const ScreenCase& screen = GetParam();
  const std::string menu = headless_picture("");
  for (const int forced : {0, screen.fitting_scale + 1}) {
    SCOPED_TRACE(forced ? "--scale " + std::to_string(forced) : "no --scale");
    const int scale = forced ? forced : screen.fitting_scale;
    Child program;
    std::vector<std::string> args;
    if (forced) args = {"--scale", std::to_string(forced)};
    const std::string window = open_window(program, args);
    ASSERT_FALSE(window.empty());
    const int width = 640 * scale, height = 480 * scale;
    Geometry where;
    EXPECT_TRUE(eventually([&] {
      where = geometry_of(window);
      return where.width == width && where.height == height;
    })) << where.width
        << "x" << where.height;
    // Centred where it fits, at the screen's edge where it does not.
    EXPECT_EQ(where.x, width <= screen.width ? (screen.width - width) / 2 : 0);
    EXPECT_EQ(where.y, height <= screen.height ? (screen.height - height) / 2 : 0);
    if (!forced) expect_window_shows(window, expected_picture(menu, scale), width, height, 0, 0);
    ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
    EXPECT_EQ(program.wait(15s), 0) << program.err();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnScreenTest,
                         testing::Values(ScreenCase{"1024x768", 1024, 768, 1},
                                         ScreenCase{"1366x768", 1366, 768, 1},
                                         ScreenCase{"2400x1600", 2400, 1600, 3}),
                         [](const testing::TestParamInfo<ScreenCase>& param) {
                           return std::string("Screen") + param.param.screen;
                         });

// Keys typed ahead with --keys are taken before the user's, and recorded.
TEST_F(WindowTest, KeysTypedAhead) {
  write_file(dir_ + "/keys", "x{F1}G");
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--keys", "keys", "--record", "rec"});
  ASSERT_FALSE(window.empty());
  expect_window_shows(window, expected_picture(headless_picture("x{F1}G"), 1), 640, 480, 0, 0);
  tool({"xdotool", "key", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/rec"), "x{F1}Gl");
}

// F2 at the main menu opens the match finder beside the screen; Down
// chooses the second proposal and Enter types it: the window then shows
// the review of the whole proposal, as its keys typed headless do, and
// the recording holds those keys; --suggestions follows the design.
TEST_F(WindowTest, F2FindsAMatchAndEnterTypesIt) {
  const std::string loads = "C1\n7.1\n20\n-30\nA";
  write_file(dir_ + "/keys", loads);
  Child program;
  const std::string window = open_window(program, {"--scale", "1", "--keys", "keys", "--record",
                                                   "rec", "--suggestions", "proposals.json"});
  ASSERT_FALSE(window.empty());
  host::DesignRecord design;
  design.loads = {{7.1f, 20, -30}};
  const host::Matches m = host::design_matches(design, 50, {});
  ASSERT_GE(m.proposals.size(), 2u);
  const std::string typed = loads + host::proposal_keys(m.proposals[1]);
  tool({"xdotool", "key", "--delay", "60", "F2", "Down", "Return"});
  expect_window_shows(window, expected_picture(headless_picture(typed), 1), 640, 480, 0, 0);
  tool({"xdotool", "key", "--delay", "40", "a", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/rec"), typed + "al");
  // The proposals of the design the main menu last showed: the whole one.
  const std::string proposals = read_file(dir_ + "/proposals.json");
  EXPECT_EQ(proposals.rfind("{\"band\": ", 0), 0u) << proposals;
}

// Ctrl+Z and Ctrl+Y undo and redo; the title names the printer, the last
// picture, the steps undo can take and those redo can put back; the
// recording keeps the steps, so that --keys comes to the same end.
TEST_F(WindowTest, UndoRedoAndTheTitle) {
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--record", "rec", "--printer", "out.txt"});
  ASSERT_FALSE(window.empty());

  expect_title(window, "smithcalc - printer: out.txt");

  // The demonstration set accepted, then D and a typed value.
  tool({"xdotool", "key", "--delay", "40", "c", "Return", "a", "d", "a", "1", "0", "0", "Return"});
  // Back to the value question (its cursor is not in the headless picture).
  tool({"xdotool", "key", "--delay", "40", "ctrl+z"});
  // Three steps back to the start: the section menu, the main menu, launch.
  expect_title(window, "smithcalc - printer: out.txt | undo 3 | redo 1");
  tool({"xdotool", "key", "--delay", "40", "ctrl+z", "ctrl+z", "ctrl+y"});
  expect_window_shows(window, expected_picture(headless_picture("c\nad"), 1), 640, 480, 0, 0);
  expect_title(window, "smithcalc - printer: out.txt | undo 2 | redo 2");

  tool({"xdotool", "key", "Print"});
  std::error_code ignored;
  const std::string picture =
      std::filesystem::canonical(dir_, ignored).string() + "/smithcalc-0001.png";
  expect_title(window, "smithcalc - printer: out.txt | picture: " + picture + " | undo 2 | redo 2");

  // A key ends the steps redo could put back.
  tool({"xdotool", "key", "--delay", "40", "a", "5", "Return", "ctrl+y"});
  const std::string kept = "c\nada5\n";
  expect_window_shows(window, expected_picture(headless_picture(kept), 1), 640, 480, 0, 0);
  expect_title(window, "smithcalc - printer: out.txt | picture: " + picture + " | undo 4");
  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  const std::string recorded = read_file(dir_ + "/rec");
  EXPECT_EQ(recorded, "c\nada100\n{Undo}{Undo}{Undo}{Redo}a5\n{Redo}");
  // The recording replayed headless ends where the window ended.
  EXPECT_TRUE(testing_support::read_png(headless_picture(recorded)).pixels ==
              testing_support::read_png(headless_picture(kept)).pixels);
}

// Ctrl+S writes the design's four files beside the pictures, and the
// title says where; the recording keeps it as {Save}.
TEST_F(WindowTest, CtrlSSavesTheDesignAndTheTitleSaysWhere) {
  write_file(dir_ + "/keys", "C\nADF100\nA");
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--keys", "keys", "--record", "rec"});
  ASSERT_FALSE(window.empty());
  expect_window_shows(window, expected_picture(headless_picture("C\nADF100\nA"), 1), 640, 480, 0,
                      0);
  tool({"xdotool", "key", "ctrl+s"});
  std::error_code ignored;
  const std::string where = std::filesystem::canonical(dir_, ignored).string();
  const std::string want = "smithcalc - printer: printer.txt | design: " + where +
                           "/smithcalc-design-0001.s1p, .s2p, .cir, .svg, .json | undo 1";
  std::string got;
  EXPECT_TRUE(eventually([&] {
    const auto name = run_child({"xdotool", "getwindowname", window}, in_display());
    got = name.out.substr(0, name.out.find('\n'));
    return got == want;
  })) << "title \""
      << got << "\", not \"" << want << "\"";
  for (const char* ending : {".s1p", ".s2p", ".cir", ".svg"})
    EXPECT_NE(read_file(dir_ + "/smithcalc-design-0001" + ending).find("1. shunt C 100 pF"),
              std::string::npos)
        << ending;
  tool({"xdotool", "key", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/rec"), "C\nADF100\nA{Save}l");
}

// F3 shows the readout right of the calculator's screen, which keeps its
// zoom and every pixel; the panel's rows are those of the design the run
// reports with --report, and F3 again takes the panel away.
TEST_F(WindowTest, F3ShowsTheReadoutBesideTheScreen) {
  const std::string script = "C2\n14.2\n12\n0\n14.35\n13\n6\nADB.24\nADF399\nA";
  write_file(dir_ + "/keys", script);
  Child program;
  const std::string window =
      open_window(program, {"--scale", "2", "--keys", "keys", "--report", "report.json"});
  ASSERT_FALSE(window.empty());
  const RgbImage screen = expected_picture(headless_picture(script), 2);
  expect_window_shows(window, screen, 1280, 960, 0, 0);

  // The rows the readout gives the same design, drawn as the panel draws them.
  const auto keys = host::parse_inputs(script);
  ASSERT_TRUE(keys);
  host::HeadlessConfig config;
  config.keys = *keys;
  host::HeadlessHost headless(config);
  headless.run();
  const auto readout = host::make_readout(headless.design(), 50, host::AnalysisSettings{});
  ASSERT_TRUE(readout);
  const std::vector<std::string> rows = host::panel_rows(host::readout_table(*readout));
  host::WindowPanel panel;
  panel.set_rows(host::WindowPanel::readout, rows);
  panel.toggle(host::WindowPanel::readout);
  std::vector<std::uint32_t> drawn(host::WindowPanel::width_px * host::WindowPanel::height_px);
  panel.draw(drawn.data(), host::WindowPanel::width_px);
  RgbImage both;
  both.width = 2 * (640 + host::WindowPanel::width_px);
  both.height = 960;
  for (int y = 0; y < both.height; ++y)
    for (int x = 0; x < both.width; ++x)
      both.pixels.push_back(
          x < 1280 ? screen.at(x, y)
                   : drawn[static_cast<std::size_t>(y / 2) * host::WindowPanel::width_px +
                           static_cast<std::size_t>((x - 1280) / 2)] &
                         0xFFFFFFu);
  tool({"xdotool", "key", "F3"});
  expect_window_shows(window, both, both.width, 960, 0, 0);

  // The report's figures are the panel's, rounded as it shows them.
  const std::string report = read_file(dir_ + "/report.json");
  std::string shown;
  for (const std::string& row : rows) shown += row + "\n";
  for (const PointRowField& field : {PointRowField{"\"swr\": ", 2}})
    for (std::size_t at = report.find(field.key); at != std::string::npos;
         at = report.find(field.key, at + 1)) {
      const double value = std::strtod(report.c_str() + at + std::strlen(field.key), nullptr);
      if (value > 100) continue;  // the loads' own SWR is not in the panel's rows
      EXPECT_NE(shown.find(host::fixed(value, field.decimals)), std::string::npos)
          << value << " not in\n"
          << shown;
    }
  EXPECT_NE(report.find("\"frequency_hz\": 14350000"), std::string::npos);
  EXPECT_NE(shown.find("14.350000"), std::string::npos);

  tool({"xdotool", "key", "F3"});
  expect_window_shows(window, screen, 1280, 960, 0, 0);
  tool({"xdotool", "key", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
}

// Ctrl+S before there are loads saves nothing: the title says why and the
// bell rings; a save later puts where in its place.
TEST_F(WindowTest, CtrlSWithoutLoadsSaysSoAndRings) {
  audio_file_ = dir_ + "/sound.raw";
  Child program;
  const std::string window = open_window(program, {"--scale", "1"});
  ASSERT_FALSE(window.empty());
  tool({"xdotool", "key", "ctrl+s"});
  expect_title(window, "smithcalc - printer: printer.txt | nothing saved: no loads yet");
  EXPECT_TRUE(eventually([&] { return read_file(audio_file_).size() >= 22050 / 10; })) << "no bell";
  EXPECT_FALSE(file_exists(dir_ + "/smithcalc-design-0001.s1p"));
  tool({"xdotool", "key", "--delay", "40", "c", "Return", "ctrl+s"});
  std::error_code ignored;
  const std::string saved = "smithcalc - printer: printer.txt | design: " +
                            std::filesystem::canonical(dir_, ignored).string() +
                            "/smithcalc-design-0001.s1p, .s2p, .cir, .svg, .json | undo ";
  std::string got;
  EXPECT_TRUE(eventually([&] { return (got = title_of(window)).starts_with(saved); })) << got;
  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
  EXPECT_EQ(program.wait(15s), 0) << program.err();
}

// Without a sound card the bell is silent, and so is standard error: the
// sound library's own complaints are not the user's business.
TEST_F(WindowTest, NoSoundCardNoMessages) {
  if (file_exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  system_sound_ = true;
  write_file(dir_ + "/keys", "C\nAF");  // the chart rings the bell
  Child program;
  const std::string window = open_window(program, {"--scale", "1", "--keys", "keys"});
  ASSERT_FALSE(window.empty());
  expect_window_shows(window, expected_picture(headless_picture("C\nAF"), 1), 640, 480, 0, 0);
  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
  EXPECT_EQ(program.wait(15s), 0);
  EXPECT_EQ(program.err(), "");
}

// Characters and Ctrl or Alt letters follow the keyboard layout: on a
// German keyboard Z and Y swap places and there is a key for Ä.
// (setxkbmap comes with Xvfb, through xserver-common.)
TEST_F(WindowTest, KeysFollowTheLayout) {
  tool({"setxkbmap", "-display", display_, "de"});
  Child program;
  const std::string window = open_window(program, {"--scale", "1", "--record", "rec"});
  ASSERT_FALSE(window.empty());
  // xdotool presses the key that gives each symbol in the layout.
  tool(
      {"xdotool", "key", "--delay", "40", "z", "ctrl+z", "alt+y", "adiaeresis", "Adiaeresis", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  // Ä and ä are 142 and 132 in code page 437; Alt-Y is the scan code of Y;
  // Ctrl+Z is the host's undo (Ctrl+Y would be redo).
  EXPECT_EQ(read_file(dir_ + "/rec"), "z{Undo}{Alt-Y}{Char-132}{Char-142}l");
}

// Typing a value: an underline shows where the next character goes; the
// 256th character of a line is refused with a bell, which is a tone.
TEST_F(WindowTest, CursorDuringLineInputAndBellTone) {
  audio_file_ = dir_ + "/sound.raw";
  Child program;
  const std::string window = open_window(program, {"--scale", "1"});
  ASSERT_FALSE(window.empty());
  // Match impedances, a series capacitor: the program asks for its value.
  tool({"xdotool", "key", "--delay", "40", "d", "a"});
  std::string log;
  const std::string picture = headless_picture("DA", &log);
  ASSERT_NE(log.rfind(" line\n"), std::string::npos) << "no typed line after D A:\n" << log;
  // The last screen of the log shows the prompt; the cursor stands after
  // its "? " (the log drops the trailing blank).
  const auto lines = [&] {
    std::vector<std::string> rows;
    std::istringstream in(log.substr(log.rfind("--- screen")));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }();
  int cursor_row = -1;
  for (int row = 0; row < 30; ++row)
    if (lines[1 + row].ends_with("?")) cursor_row = row;
  ASSERT_GE(cursor_row, 0) << log;
  const int cursor_column = static_cast<int>(lines[1 + cursor_row].size()) + 1;
  RgbImage with_cursor = expected_picture(picture, 1);
  for (int y = 14; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      with_cursor.pixels[std::size_t(cursor_row * 16 + y) * 640 + cursor_column * 8 + x] = 0xFFFFFF;
  expect_window_shows(window, with_cursor, 640, 480, 0, 0);
  EXPECT_FALSE(file_exists(audio_file_)) << "the sound device is open with nothing to sound";

  // 255 characters fill the line; the 256th rings the bell.
  tool({"xdotool", "type", "--delay", "2", std::string(256, '1')});
  std::vector<std::int16_t> samples;
  EXPECT_TRUE(eventually([&] {
    const std::string raw = read_file(audio_file_);
    samples.assign(raw.size() / 2, 0);
    if (!samples.empty()) std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples.size() >= 22050 * 2 / 10;
  })) << samples.size()
      << " samples";
  // A tone: a square wave whose sign changes at the pitch, not silence.
  int loud = 0, changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    loud += std::abs(samples[i]) > 1000;
    changes += (samples[i] > 0) != (samples[i - 1] > 0) && std::abs(samples[i]) > 1000;
  }
  const double seconds_loud = loud / 22050.0;
  EXPECT_GT(seconds_loud, 0.1);
  EXPECT_LT(seconds_loud, 1.0);
  const double pitch_hz = changes / 2.0 / seconds_loud;
  EXPECT_NEAR(pitch_hz, 800, 40);

  // Ctrl-C breaks off the run.
  tool({"xdotool", "key", "ctrl+c"});
  EXPECT_EQ(program.wait(15s), 130) << program.err();
}

// A Touchstone file dropped on the window (XDND, as a file manager drops
// it) while the main menu waits types its loads as --load does; dropped at
// another moment, or a file that is not Touchstone, it is refused with the
// bell and a line on standard error.
TEST_F(WindowTest, DroppedMeasurementLoadsAtTheMainMenu) {
  audio_file_ = dir_ + "/sound.raw";
  write_file(dir_ + "/my antenna.s1p",
             "# MHz S RI R 50\n7.0 0.333333333333333333 0\n7.1 0.2 0.4\n");
  write_file(dir_ + "/notes.s1p", "<html>\n");
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--record", "rec", "--save", "design.s1p"});
  ASSERT_FALSE(window.empty());
  const unsigned long id = std::stoul(window);
  const std::string measurement = "file://" + dir_ + "/my%20antenna.s1p\r\n";

  ASSERT_EQ(host_testing::drop_on_window(display_, id, measurement), "");
  const std::string loads = "C2\n7\n100\n0\n7.1\n50\n50\n";
  // Recorded as {Load}: --keys rec --load "my antenna.s1p" types them again.
  EXPECT_TRUE(eventually([&] { return read_file(dir_ + "/rec") == "{Load}"; }))
      << "recorded: " << read_file(dir_ + "/rec") << program.err();
  expect_window_shows(window, expected_picture(headless_picture(loads), 1), 640, 480, 0, 0);
  EXPECT_FALSE(file_exists(audio_file_));

  // At the review the drop is refused.
  ASSERT_EQ(host_testing::drop_on_window(display_, id, measurement), "");
  EXPECT_TRUE(eventually([&] {
    return program.err().find("taken only while the main menu waits") != std::string::npos;
  })) << program.err();
  EXPECT_TRUE(eventually([&] { return !read_file(audio_file_).empty(); }));

  // Back at the menu, a file that is not Touchstone is refused, named.
  tool({"xdotool", "key", "a"});
  EXPECT_TRUE(eventually([&] { return read_file(dir_ + "/rec") == "{Load}a"; }));
  // The menu shown again: the design is written, the measurement's
  // reflections through its impedances and back.
  EXPECT_TRUE(eventually([&] {
    const auto design = host::read_touchstone(read_file(dir_ + "/design.s1p"), "design.s1p");
    return design.ok() && design->frequency_hz == std::vector<double>{7e6, 7.1e6} &&
           std::abs(design->gamma[0] - 1.0 / 3) < 1e-15 &&
           std::abs(design->gamma[1] - std::complex<double>(0.2, 0.4)) < 1e-15;
  })) << read_file(dir_ + "/design.s1p");
  ASSERT_EQ(host_testing::drop_on_window(display_, id, "file://" + dir_ + "/notes.s1p\r\n"), "");
  EXPECT_TRUE(eventually([&] {
    return program.err().find(dir_ + "/notes.s1p:1: \"<html>\" is not a number") !=
           std::string::npos;
  })) << program.err();

  tool({"xdotool", "key", "l"});
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/rec"), "{Load}al");
  // Two refusals, a line each (SDL's disk audio driver adds its own).
  std::istringstream err(program.err());
  int ours = 0;
  for (std::string line; std::getline(err, line);) ours += line.starts_with("smithcalc: ");
  EXPECT_EQ(ours, 2) << program.err();
}

}  // namespace

namespace {

// End (L) closes the window and the session is kept: --resume opens it at
// the screen before the End, with the same steps to undo and redo, and
// typing on from there keeps a new session.
TEST_F(WindowTest, EndThenResumeGivesTheSameScreenAndTitle) {
  Child first;
  const std::string window = open_window(first, {"--scale", "1", "--printer", "out.txt"});
  ASSERT_FALSE(window.empty());
  tool({"xdotool", "key", "--delay", "40", "c", "Return", "a", "d", "a", "1", "0", "0", "Return",
        "a", "g", "ctrl+z"});
  const std::string title = "smithcalc - printer: out.txt | undo 2 | redo 1";
  expect_title(window, title);
  const RgbImage before_end = expected_picture(headless_picture("c\nada100\na"), 1);
  expect_window_shows(window, before_end, 640, 480, 0, 0);
  tool({"xdotool", "key", "l"});
  EXPECT_EQ(first.wait(15s), 0) << first.err();
  EXPECT_TRUE(file_exists(dir_ + "/state/smithcalc/session-0001.txt"));

  Child resumed;
  const std::string again =
      open_window(resumed, {"--scale", "1", "--printer", "out.txt", "--resume"});
  ASSERT_FALSE(again.empty());
  expect_window_shows(again, before_end, 640, 480, 0, 0);
  expect_title(again, title);
  // Redo puts back what it put back before the End.
  tool({"xdotool", "key", "--delay", "40", "ctrl+y"});
  expect_title(again, "smithcalc - printer: out.txt | undo 3");
  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(again)));
  EXPECT_EQ(resumed.wait(15s), 0) << resumed.err();
  EXPECT_EQ(resumed.err(), "");
  EXPECT_TRUE(file_exists(dir_ + "/state/smithcalc/session-0002.txt"));
}

// --no-history, and the environment's SMITHCALC_NO_HISTORY, keep nothing.
TEST_F(WindowTest, NoHistoryKeepsNothing) {
  for (const bool by_option : {true, false}) {
    Child program;
    std::vector<std::string> args = {"--scale", "1"};
    if (by_option) args.push_back("--no-history");
    if (!by_option) no_history_ = true;
    const std::string window = open_window(program, args);
    ASSERT_FALSE(window.empty());
    tool({"xdotool", "key", "--delay", "40", "g", "g", "l"});
    EXPECT_EQ(program.wait(15s), 0) << program.err();
  }
  EXPECT_FALSE(file_exists(dir_ + "/state"));
}

}  // namespace

namespace {

// A file dropped on the window is read with the command line's --at and
// --port; the title names the file, the port and the frequencies, and the
// kept session holds a copy of the file.
TEST_F(WindowTest, DroppedFileTakesTheCommandLinesChoice) {
  const std::string measured = "# MHz S RI R 50\n7.0 0.333333333333333333 0\n7.1 0.2 0.4\n";
  write_file(dir_ + "/my antenna.s1p", measured);
  Child program;
  const std::string window =
      open_window(program, {"--scale", "1", "--record", "rec", "--at", "7.05,7.1"});
  ASSERT_FALSE(window.empty());
  ASSERT_EQ(host_testing::drop_on_window(display_, std::stoul(window),
                                         "file://" + dir_ + "/my%20antenna.s1p\r\n"),
            "");
  expect_title(window,
               "smithcalc - printer: printer.txt | loaded: my antenna.s1p port 1 at 7.05, "
               "7.1 MHz | undo 1");
  EXPECT_EQ(read_file(dir_ + "/rec"), "{Load}");
  ASSERT_TRUE(host_testing::ask_window_to_close(display_, std::stoul(window)));
  EXPECT_EQ(program.wait(15s), 0) << program.err();
  EXPECT_EQ(read_file(dir_ + "/state/smithcalc/session-0001-1.s1p"), measured);
  // The loads at the frequencies of --at, one block with the measurement.
  const std::string kept = read_file(dir_ + "/state/smithcalc/session-0001.txt");
  EXPECT_NE(kept.find("\nblock 1 C2{Enter}7.05{Enter}"), std::string::npos) << kept;
  EXPECT_NE(kept.find("{Enter}7.1{Enter}50{Enter}50{Enter}\n"), std::string::npos) << kept;
}

}  // namespace
