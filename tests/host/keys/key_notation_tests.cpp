/*
 * Checks the text notation of keys in both directions: scripts are parsed into key sequences, and
 * keys are written back as text. Most tests go through the local parse helper, which turns a
 * refused script into a failure and an empty list. Tests of refusals call the parser directly to
 * look at its error. The last two tests use the wider parser, whose result can mix keys with host
 * steps, and check that the keys-only parser refuses those steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keys/key_notation.h"

namespace host {
namespace {

using platform::Key;
// A key that has a character code has scan 0. The cast keeps codes above 127, such as chr(200),
// within the unsigned byte.
constexpr Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
// A key without a character has character 0 and is told apart by its scan code alone. ext(0) is
// therefore all zero and still a key, written {Scan-0}.
constexpr Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// Uses EXPECT because gtest's ASSERT macros need a function returning void. The empty list
// returned on failure keeps the refused result from being dereferenced and lets the caller's
// comparison run.
std::vector<Key> parse(std::string_view text) {
  auto keys = parse_key_notation(text);
  EXPECT_TRUE(keys) << text << ": " << keys.error();
  return keys ? *keys : std::vector<Key>{};
}

struct NameCase {
  const char* name;
  Key key;
};

// Every name of the notation and the BIOS key it types.
const NameCase every_name[] = {
    {"Enter", chr(13)},     {"Esc", chr(27)},    {"Tab", chr(9)},        {"Backspace", chr(8)},
    {"Left", ext(75)},      {"Right", ext(77)},  {"Up", ext(72)},        {"Down", ext(80)},
    {"Home", ext(71)},      {"End", ext(79)},    {"PgUp", ext(73)},      {"PgDn", ext(81)},
    {"Ins", ext(82)},       {"Del", ext(83)},    {"F1", ext(59)},        {"F2", ext(60)},
    {"F3", ext(61)},        {"F4", ext(62)},     {"F5", ext(63)},        {"F6", ext(64)},
    {"F7", ext(65)},        {"F8", ext(66)},     {"F9", ext(67)},        {"F10", ext(68)},
    {"F11", ext(133)},      {"F12", ext(134)},   {"Ctrl-A", chr(1)},     {"Ctrl-B", chr(2)},
    {"Ctrl-C", chr(3)},     {"Ctrl-D", chr(4)},  {"Ctrl-E", chr(5)},     {"Ctrl-F", chr(6)},
    {"Ctrl-G", chr(7)},     {"Ctrl-H", chr(8)},  {"Ctrl-I", chr(9)},     {"Ctrl-J", chr(10)},
    {"Ctrl-K", chr(11)},    {"Ctrl-L", chr(12)}, {"Ctrl-M", chr(13)},    {"Ctrl-N", chr(14)},
    {"Ctrl-O", chr(15)},    {"Ctrl-P", chr(16)}, {"Ctrl-Q", chr(17)},    {"Ctrl-R", chr(18)},
    {"Ctrl-S", chr(19)},    {"Ctrl-T", chr(20)}, {"Ctrl-U", chr(21)},    {"Ctrl-V", chr(22)},
    {"Ctrl-W", chr(23)},    {"Ctrl-X", chr(24)}, {"Ctrl-Y", chr(25)},    {"Ctrl-Z", chr(26)},
    {"Alt-Q", ext(16)},     {"Alt-W", ext(17)},  {"Alt-E", ext(18)},     {"Alt-R", ext(19)},
    {"Alt-T", ext(20)},     {"Alt-Y", ext(21)},  {"Alt-U", ext(22)},     {"Alt-I", ext(23)},
    {"Alt-O", ext(24)},     {"Alt-P", ext(25)},  {"Alt-A", ext(30)},     {"Alt-S", ext(31)},
    {"Alt-D", ext(32)},     {"Alt-F", ext(33)},  {"Alt-G", ext(34)},     {"Alt-H", ext(35)},
    {"Alt-J", ext(36)},     {"Alt-K", ext(37)},  {"Alt-L", ext(38)},     {"Alt-Z", ext(44)},
    {"Alt-X", ext(45)},     {"Alt-C", ext(46)},  {"Alt-V", ext(47)},     {"Alt-B", ext(48)},
    {"Alt-N", ext(49)},     {"Alt-M", ext(50)},  {"Scan-0", ext(0)},     {"Scan-84", ext(84)},
    {"Scan-255", ext(255)}, {"Char-1", chr(1)},  {"Char-200", chr(200)}, {"Char-255", chr(255)},
};

// Several names share one key: Tab and Ctrl-I both give 9, Ctrl-A and Char-1 both give 1. The size
// is asserted before keys[0] is read.
TEST(KeyNotation, EveryName) {
  for (const NameCase& c : every_name) {
    const std::vector<Key> keys = parse("{" + std::string(c.name) + "}");
    ASSERT_EQ(keys.size(), 1u) << c.name;
    EXPECT_EQ(keys[0], c.key) << c.name;
  }
}

// Only the opening brace is special. A lone closing brace types itself, and {{} stands for one
// opening brace, so x{{}{{}y gives four keys: x, two braces and y.
TEST(KeyNotation, CharactersTypeThemselves) {
  EXPECT_EQ(parse("aZ 9}"), (std::vector<Key>{chr('a'), chr('Z'), chr(' '), chr('9'), chr('}')}));
  EXPECT_EQ(parse("{{}"), (std::vector<Key>{chr('{')}));
  EXPECT_EQ(parse("x{{}{{}y"), (std::vector<Key>{chr('x'), chr('{'), chr('{'), chr('y')}));
  EXPECT_EQ(parse(""), std::vector<Key>{});
}

TEST(KeyNotation, LineEnds) {
  // A newline is Enter; carriage returns vanish, so CR LF files type the same.
  EXPECT_EQ(parse("C\nA"), (std::vector<Key>{chr('C'), chr(13), chr('A')}));
  // Each CR LF pair must give one Enter: the six characters here become four keys, C, 13, A and
  // 13.
  EXPECT_EQ(parse("C\r\nA\r\n"), (std::vector<Key>{chr('C'), chr(13), chr('A'), chr(13)}));
  EXPECT_EQ(parse("\r"), std::vector<Key>{});
}

TEST(KeyNotation, HostExample) {
  EXPECT_EQ(
      parse("C\nAD A100\nAFxL"),
      (std::vector<Key>{chr('C'), chr(13), chr('A'), chr('D'), chr(' '), chr('A'), chr('1'),
                        chr('0'), chr('0'), chr(13), chr('A'), chr('F'), chr('x'), chr('L')}));
}

// Names match by exact case, so {enter} and {Ctrl-a} fail. The numbers stop at the edges of a
// byte: Scan takes 0 to 255, Char only 1 to 255, since character 0 marks a key known by its scan
// code. Signs, trailing letters and an unclosed brace are refused as well.
TEST(KeyNotation, BadNamesAreRefused) {
  const char* bad[] = {"{F13}",     "{F0}",      "{enter}",  "{Ctrl-}",    "{Ctrl-a}", "{Ctrl-1}",
                       "{Alt-}",    "{Alt-5}",   "{Alt-F1}", "{Ctrl-F1}",  "{Scan-}",  "{Scan-256}",
                       "{Scan--1}", "{Scan-1x}", "{Char-0}", "{Char-256}", "{}",       "{A}",
                       "abc{Enter", "{",         "{Shift-A}"};
  for (const char* text : bad) {
    const auto keys = parse_key_notation(text);
    // ASSERT ends the test here, because the error on the next line exists only when parsing
    // failed.
    ASSERT_FALSE(keys) << text;
    EXPECT_FALSE(keys.error().empty()) << text;
  }
}

// Beyond ASCII a script is UTF-8, as the screen log is: a character types
// its code page 437 code.
TEST(KeyNotation, Utf8CharactersTypeTheirCodePageCode) {
  // The two UTF-8 bytes of é become one key, 130, not two.
  EXPECT_EQ(parse("\u00e9"), (std::vector<Key>{chr(130)}));             // é
  EXPECT_EQ(parse("\u00b5F"), (std::vector<Key>{chr(230), chr('F')}));  // µ
  EXPECT_EQ(parse("\u03a9"), (std::vector<Key>{chr(234)}));             // Ω
  // The no-break space counts as a character with a code of its own, 255, and is not turned into a
  // plain space.
  EXPECT_EQ(parse("\u2591\u00a0"), (std::vector<Key>{chr(176), chr(255)}));
  // Bytes that are not UTF-8 type themselves.
  EXPECT_EQ(parse("\xe9x"), (std::vector<Key>{chr(0xe9), chr('x')}));
  // A lead byte with nothing after it, as in a script cut short, falls back to typing itself.
  EXPECT_EQ(parse("\xc3"), (std::vector<Key>{chr(0xc3)}));
  // A character the PC has no code for is refused, as is a control picture.
  for (const char* text : {"\u20ac", "\u263a", "\U0001F600"}) {
    // The smiling face is how code page 437 pictures code 1, but that is a control code, so it is
    // refused like the euro sign. The error has to name {Char-N}, the way to give such a code by
    // number.
    const auto keys = parse_key_notation(text);
    ASSERT_FALSE(keys) << text;
    EXPECT_NE(keys.error().find("{Char-N}"), std::string::npos) << keys.error();
  }
}

// Writes 255 character keys and 256 scan keys as one string, so each written form must also end
// cleanly where the next begins. Code 10 shows why some keys need a name: as a bare newline it
// would come back as Enter, 13, and a bare carriage return would vanish.
TEST(KeyNotation, EveryKeyRoundTrips) {
  std::vector<Key> all;
  for (int c = 1; c <= 255; ++c) all.push_back(chr(c));
  for (int s = 0; s <= 255; ++s) all.push_back(ext(s));
  std::string text;
  for (const Key key : all) text += key_to_notation(key);
  EXPECT_EQ(parse(text), all);
}

// Where a key has more than one spelling, this fixes the one written: 9 becomes {Tab} rather than
// {Ctrl-I}, and scan 30 becomes {Alt-A}. Keys without a name of their own fall back to the
// numbered forms. Recordings depend on these exact texts.
TEST(KeyNotation, RecordedForms) {
  const struct {
    Key key;
    const char* text;
  } cases[] = {
      {chr(13), "\n"},      {chr('{'), "{{}"},        {chr('a'), "a"},
      {chr(27), "{Esc}"},   {chr(9), "{Tab}"},        {chr(8), "{Backspace}"},
      {chr(3), "{Ctrl-C}"}, {chr(127), "{Char-127}"}, {chr(200), "{Char-200}"},
      {ext(59), "{F1}"},    {ext(134), "{F12}"},      {ext(83), "{Del}"},
      {ext(30), "{Alt-A}"}, {ext(84), "{Scan-84}"},   {ext(0), "{Scan-0}"},
  };
  for (const auto& c : cases) EXPECT_EQ(key_to_notation(c.key), c.text);
}

}  // namespace
}  // namespace host

// The number has to be at least 1 and below 1000. Putting the step between two plain keys shows
// that it takes one place in the list, index 1 of 3, and does not disturb its neighbours.
TEST(KeyNotation, MatchSteps) {
  const auto inputs = host::parse_inputs("A{Match 12}B");
  ASSERT_TRUE(inputs) << inputs.error();
  ASSERT_EQ(inputs->size(), 3u);
  EXPECT_EQ((*inputs)[1], host::Input::match(12));
  EXPECT_EQ(host::input_to_notation((*inputs)[1]), "{Match 12}");
  for (const char* bad : {"{Match 0}", "{Match}", "{Match x}", "{Match 1000}", "{Match -1}"})
    EXPECT_FALSE(host::parse_inputs(bad)) << bad;
  // Not a key the program can take.
  EXPECT_FALSE(host::parse_key_notation("{Match 1}"));
}

// The host's steps: each read as its step and written back as it was, and
// none a key the program can take.
TEST(KeyNotation, HostSteps) {
  const struct {
    const char* text;
    host::Step step;
  } cases[] = {
      {"{Undo}", host::Step::undo},
      {"{Redo}", host::Step::redo},
      {"{Save}", host::Step::save},
      {"{Load}", host::Step::load},
  };
  // Covers the whole circle for each step: text to step, step to the same text, and refusal by the
  // keys-only parser.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto inputs = host::parse_inputs(std::string("A") + c.text + "B");
    ASSERT_TRUE(inputs) << inputs.error();
    ASSERT_EQ(inputs->size(), 3u);
    EXPECT_EQ((*inputs)[1], host::Input(c.step));
    EXPECT_EQ(host::input_to_notation((*inputs)[1]), c.text);
    EXPECT_FALSE(host::parse_key_notation(c.text));
  }
  // Unlike Match, these steps take no number, so an argument makes the whole script fail.
  EXPECT_FALSE(host::parse_inputs("{Load 1}"));
}
