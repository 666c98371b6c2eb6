// Text from outside as a terminal is shown it: what would act on the
// terminal (C0 and C1 controls, DEL, bytes that are not UTF-8) escaped,
// everything else as it is.
#include <gtest/gtest.h>

#include "host/keys/key_notation.h"
#include "host/text/visible_text.h"

namespace host {
namespace {

TEST(VisibleText, ControlsAreEscapedTextIsNot) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/a/dipole 40m.s1p", "/home/a/dipole 40m.s1p"},
      {"Messung f\u00fcr \u03a9.s1p", "Messung f\u00fcr \u03a9.s1p"},
      {"a\x1b[31mred", "a\\x1b[31mred"},
      {"tab\tnewline\n", "tab\\x09newline\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b"
       "2J",
       "c1 \\xc2\\x9b2J"},  // U+009B, the one-byte CSI
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(visible_text(text), shown) << shown;
}

TEST(VisibleText, AnUnknownKeyNameIsShownEscaped) {
  const auto keys = parse_inputs("{F1\x1b]2;x\x07}");
  ASSERT_FALSE(keys);
  EXPECT_EQ(keys.error(), "unknown key {F1\\x1b]2;x\\x07} in the key script");
}

}  // namespace
}  // namespace host
