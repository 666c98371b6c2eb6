// The page's snprintf: the same text and length as the C library's (exact
// and rounded ties to even in both) for random doubles and integers in
// every format the program writes and the flags, widths and precisions
// around them, and cut short as snprintf cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/web/libc/print_format.h"

namespace host {
namespace {

// Gives format_text, which takes a va_list, the call shape of snprintf, so that SAME can hand both
// one argument list.
int ours(char* out, std::size_t size, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = format_text(out, size, format, arguments);
  va_end(arguments);
  return length;
}

// A macro, so that a failed ASSERT returns from the test itself and ends its loops at the first
// difference. The arguments are expanded twice, once for each side: one that draws from random()
// would give the two sides different values, so draw into a variable first.
#define SAME(format, ...)                                                      \
  do {                                                                         \
    char library[2048], mine[2048];                                            \
    const int a = std::snprintf(library, sizeof library, format, __VA_ARGS__); \
    const int b = ours(mine, sizeof mine, format, __VA_ARGS__);                \
    ASSERT_EQ(a, b) << format << ": " << library << " against " << mine;       \
    ASSERT_STREQ(library, mine) << format;                                     \
  } while (false)

// Picks one of four kinds of value with equal chance. Raw bits alone would nearly always be huge
// or tiny and hardly ever a tie.
double random_double(std::mt19937_64& random) {
  switch (random() % 4) {
    // Infinities, NaNs and subnormals can come up here too.
    case 0: {  // any bits
      const std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    // Thousandths from -1000 to 1000. A draw that leaves 125 gives 0.125, exact in binary and a
    // tie at %.2f: to even, it is 0.12.
    case 1: return double(std::int64_t(random() % 2000001) - 1000000) / 1000;     // ties of %.Nf
    // At most 12 significant bits and 20 binary places, so the decimal expansion ends and the
    // greater precisions reach its last digit.
    case 2: return std::ldexp(double(random() % 4096), int(random() % 40) - 20);  // short binary
    default: return std::pow(10.0, double(random() % 60) - 30) * double(random() % 100000);
  }
}

TEST(PrintFormat, DoublesAsTheLibraryWritesThem) {
  // Each format takes an int precision and then a double, as the loops pass them; one with other
  // arguments would read the wrong types.
  const char* formats[] = {"%.*e",  "%.*f",  "%.*g",  "%.*E",  "%.*G",
                           "%#.*e", "%#.*f", "%+.*g", "% .*e", "%-+.*f|"};
  std::mt19937_64 random(7);
  for (int k = 0; k < 60000; ++k) {
    const double value = random_double(random);
    // 0 to 21, past the 17 digits that tell doubles apart, so the digits of the exact value count
    // as well.
    const int precision = int(random() % 22);
    for (const char* format : formats) SAME(format, precision, value);
  }
  for (int k = 0; k < 20000; ++k) {
    const double value = random_double(random);
    SAME("%e|%f|%g|%E", value, value, value, value);
    SAME("%.10g MHz", value);
    SAME("%.10g%+.10gj ohm", value, -value);
    SAME("%.15f %.1f %.0f", value, value, value);
    const int width = int(random() % 30);
    // The star takes its width from the arguments, 0 to 29: some are narrower than the text, which
    // must then come out whole.
    SAME("%012.3e|%-12.3g|%+012.4f|%*.*g", value, value, value, width, 5, value);
  }
  // Ties and changes of form: at %.0f 0.5 gives 0, 1.5 and 2.5 both give 2, and 99.5 carries into
  // a third digit, 100. At six digits %g writes 123456 plainly but 1234567 as 1.23457e+06, and
  // 0.0001 plainly but 1e-5 with an exponent.
  const double special[] = {0.0,
                            -0.0,
                            0.5,
                            1.5,
                            2.5,
                            -2.5,
                            0.125,
                            9.5,
                            99.5,
                            999999.5,
                            1e22,
                            1e23,
                            1e-5,
                            0.0001,
                            123456.0,
                            1234567.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN()};
  for (const double value : special)
    for (int precision = 0; precision < 20; ++precision)
      for (const char* format : formats) SAME(format, precision, value);
  // The 0 flag pads numbers with zeros, but infinities and NaNs with spaces.
  for (const double value : special) SAME("%010f|%-10e|%+G|% F", value, value, value, value);
}

TEST(PrintFormat, IntegersTextAndLengths) {
  std::mt19937_64 random(9);
  for (int k = 0; k < 20000; ++k) {
    const auto wide = static_cast<long long>(random());
    const int narrow = static_cast<int>(wide);
    SAME("%d|%5d|%-5d|%05d|%+d|% d|%.3d|%i", narrow, narrow, narrow, narrow, narrow, narrow, narrow,
         narrow);
    SAME("%x|%#x|%08X|%o|%#o|%u|%.0u", unsigned(narrow), unsigned(narrow), unsigned(narrow),
         unsigned(narrow), unsigned(narrow), unsigned(narrow), unsigned(narrow));
    SAME("%lld|%llu|%016llx|%ld|%lu|%zu|%hhd|%hd|%hu", wide, static_cast<unsigned long long>(wide),
         static_cast<unsigned long long>(wide), static_cast<long>(wide),
         static_cast<unsigned long>(wide), static_cast<std::size_t>(wide),
         static_cast<signed char>(narrow), static_cast<short>(narrow),
         static_cast<unsigned short>(narrow));
    // The remainders keep the sign of narrow, so %02d also meets negative values, where the sign
    // takes up one of the two places.
    SAME("%04lu|%02d:%02d|%lld-%02d|%c%02d", static_cast<unsigned long>(narrow & 0xffff),
         narrow % 60, narrow % 24, wide % 10000, narrow % 13, narrow < 0 ? '-' : '+', narrow % 100);
  }
  // Zero is the odd case: %.0d writes nothing, %#.0o still writes 0, and %#x leaves out the 0x.
  SAME("%d %.0d %#.0o %#x %s|%.2s|%10s|%-10s|%%|%c|%5c", 0, 0, 0u, 0u, "text", "text", "text",
       "text", 'x', 'y');
  // The least int and long long have no positive counterpart in their own type, so their digits
  // cannot come from a plain negation.
  SAME("%d %lld %u", std::numeric_limits<int>::min(), std::numeric_limits<long long>::min(),
       std::numeric_limits<unsigned>::max());
  SAME("\\u%04x \\x%02x smithcalc-design-%04d session-%04lu.txt", 0x1f, 0x7f, 7, 12ul);
  // Cut to the buffer with its terminating zero; the length is the whole.
  for (std::size_t size = 0; size < 14; ++size) {
    // The fill shows any byte written past the cut, as the whole arrays are compared. The text
    // value=0.667 has 11 characters, so size 12 is the first to hold it all; at size 0 the pointer
    // is null and the fill must stay.
    char library[16] = "#############", mine[16] = "#############";
    const int a = std::snprintf(size ? library : nullptr, size, "%s=%.3f", "value", 2.0 / 3);
    const int b = ours(size ? mine : nullptr, size, "%s=%.3f", "value", 2.0 / 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::memcmp(library, mine, sizeof library), 0) << size;
  }
}

}  // namespace
}  // namespace host
