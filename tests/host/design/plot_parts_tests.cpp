// Text put into the plot is always XML: whatever a measurement's name or a
// description holds, the SVG stays well-formed.
#include <gtest/gtest.h>

#include "host/design/plot_parts.h"

namespace host::plot {
namespace {

TEST(PlotText, OnlyCharactersXmlTakes) {
  const std::pair<std::string, std::string> cases[] = {
      {"dipole <40m> & more", "dipole &lt;40m&gt; &amp; more"},
      {"f\u00fcr \u03a9 \U0001F4E1", "f\u00fcr \u03a9 \U0001F4E1"},
      {"a\x01"
       "b\x1f",
       "a?b?"},
      {"tab\tand line\n", "tab\tand line\n"},
      {"\xef\xbf\xbe and \xef\xbf\xbf", "? and ?"},  // U+FFFE, U+FFFF
      {"\xef\xb7\x90\xef\xb7\xaf", "??"},            // U+FDD0, U+FDEF
      {"\xf0\x9f\xbf\xbe\xf4\x8f\xbf\xbf", "??"},    // U+1FFFE, U+10FFFF
      {"\xef\xbf\xbd stays", "\xef\xbf\xbd stays"},  // U+FFFD is a character
      {"bad \xc3( byte", "bad ?( byte"},
  };
  for (const auto& [text, xml] : cases) EXPECT_EQ(xml_text(text), xml) << xml;
}

}  // namespace
}  // namespace host::plot
