// The layers under the Touchstone reader: its lexer, its tables of words,
// and where the reflection of a port sits among a frequency's numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/touchstone/matrix_layout.h"
#include "host/touchstone/touchstone_lexer.h"
#include "host/touchstone/touchstone_words.h"

namespace host::touchstone {
namespace {

// Pulls lines until next() returns false and keeps a copy of each. The same TouchstoneLine goes
// into every call, so a flag left set from the line before would show up in the copies.
std::vector<TouchstoneLine> lines_of(std::string_view text, std::uint64_t first_line = 1) {
  TouchstoneLexer lexer(text, first_line);
  std::vector<TouchstoneLine> lines;
  for (TouchstoneLine line; lexer.next(line);) lines.push_back(line);
  return lines;
}

TEST(TouchstoneLexer, LinesWithTheirCommentsApart) {
  const auto lines = lines_of("# MHz S RI ! options\r\n  1  0.5\t0 \n!only a comment\n\nlast");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].content, "# MHz S RI");
  EXPECT_TRUE(lines[0].has_comment);
  // A comment is kept as it stands, with its leading blank and the carriage return, while the
  // content loses the blanks at both ends.
  EXPECT_EQ(lines[0].comment, " options\r");
  EXPECT_EQ(lines[1].content, "1  0.5\t0");
  EXPECT_FALSE(lines[1].has_comment);
  EXPECT_EQ(lines[2].content, "");
  EXPECT_EQ(lines[2].comment, "only a comment");
  EXPECT_EQ(lines[3].content, "");
  EXPECT_FALSE(lines[3].has_comment);
  EXPECT_EQ(lines[4].content, "last");
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].number, i + 1);
  // There is one line more than there are newlines: empty text is one empty line, and "a\n" has an
  // empty second one.
  EXPECT_EQ(lines_of("").size(), 1u);
  EXPECT_EQ(lines_of("a\n").size(), 2u);
}

TEST(TouchstoneLexer, CountsLinesPastTwoToTheThirtyOne) {
  // The three lines are numbered 2147483647, 2147483648 and 2147483649, so a signed 32-bit count
  // would overflow at the second.
  const std::uint64_t start = (std::uint64_t{1} << 31) - 1;
  const auto lines = lines_of("a\nb\nc", start);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].number, std::uint64_t{1} << 31 | 1);
}

TEST(TouchstoneLexer, TokensAndWords) {
  std::string_view text = " \t12  ab\tc ";
  // Each call takes its token off the front of text, so the order of these calls matters; once
  // only blanks are left, the token is empty.
  EXPECT_EQ(next_token(text), "12");
  EXPECT_EQ(next_token(text), "ab");
  EXPECT_EQ(next_token(text), "c");
  EXPECT_EQ(next_token(text), "");
  EXPECT_TRUE(same_words("Number  of\tPorts", "number of ports"));
  EXPECT_TRUE(same_words(" NUMBER OF PORTS ", "number of ports"));
  EXPECT_FALSE(same_words("numberof ports", "number of ports"));
  EXPECT_FALSE(same_words("number of port", "number of ports"));
  EXPECT_FALSE(same_words("number of portsx", "number of ports"));
  // The quote mark is escaped like a control byte, so that it cannot seem to end the quotation.
  EXPECT_EQ(quoted_token("a\"b\x01"), "\"a\\x22b\\x01\"");
  EXPECT_EQ(quoted_token(std::string(30, 'x')), "\"" + std::string(24, 'x') + "...\"");
}

TEST(TouchstoneWords, EachWordOnceInItsTable) {
  // The addresses are compared, not the names: a word that stood twice would be found at one row
  // only, and the check would fail for the other.
  for (const KeywordRow& row : keyword_table) EXPECT_EQ(find_word(keyword_table, row.name), &row);
  for (const OptionWord& row : option_words) EXPECT_EQ(find_word(option_words, row.name), &row);
  EXPECT_EQ(find_word(option_words, "GHz")->unit_hz, 1e9);
  EXPECT_EQ(find_word(option_words, "kHz")->unit_hz, 1e3);
  EXPECT_EQ(find_word(matrix_formats, "Lower")->matrix, Matrix::lower);
  EXPECT_EQ(find_word(keyword_table, "Two-Port  Data Order")->keyword,
            Keyword::two_port_data_order);
  EXPECT_EQ(find_word(option_words, "THz"), nullptr);
}

// The parameters of each format in the order they are written, listed
// plainly: the full matrix row by row, a triangle row by row.
std::vector<std::pair<int, int>> written_order(Matrix matrix, int ports) {
  std::vector<std::pair<int, int>> order;
  // For three ports the lower triangle gives (1,1), (2,1), (2,2), (3,1), (3,2), (3,3).
  for (int row = 1; row <= ports; ++row)
    for (int column = 1; column <= ports; ++column)
      if (matrix == Matrix::full || (matrix == Matrix::lower && column <= row) ||
          (matrix == Matrix::upper && column >= row))
        order.emplace_back(row, column);
  return order;
}

TEST(MatrixLayout, TheReflectionWhereTheWrittenOrderPutsIt) {
  for (const Matrix matrix : {Matrix::full, Matrix::lower, Matrix::upper}) {
    for (int ports = 1; ports <= 12; ++ports) {
      const auto order = written_order(matrix, ports);
      for (int port = 1; port <= ports; ++port) {
        SCOPED_TRACE(testing::Message()
                     << "format " << int(matrix) << ", port " << port << " of " << ports);
        const MatrixLayout layout = matrix_layout(matrix, ports, port);
        // One number for the frequency and two for each parameter: the six of a three-port
        // triangle make 13.
        EXPECT_EQ(layout.per_frequency, 1 + 2 * order.size());
        const auto at = std::find(order.begin(), order.end(), std::pair(port, port));
        // Index 0 is the frequency. Port 2 of 3 in a lower triangle is the third parameter, so its
        // real part is at 1 + 2 * 2 = 5; in an upper one it is the fourth, at 7.
        EXPECT_EQ(layout.first, 1 + 2 * static_cast<std::uint64_t>(at - order.begin()));
      }
    }
  }
  // The largest count of ports the format can name stays exact.
  const MatrixLayout large = matrix_layout(Matrix::full, 2147483647, 2147483647);
  EXPECT_EQ(large.per_frequency, 1 + 2 * 2147483647ull * 2147483647ull);
  // The last port's reflection is the last pair written, so its real part is the last number but
  // one.
  EXPECT_EQ(large.first, large.per_frequency - 2);
}

}  // namespace
}  // namespace host::touchstone
