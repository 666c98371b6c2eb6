// The data lines that the reader takes in one pass (plain numbers up to
// the newline) against the same lines read through the lexer: random
// measurements, each read as it is and with a comment after every line,
// which sends every line the long way. Both give the same frequencies,
// reflections and lines to the bit, or the same message.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "host/touchstone/touchstone.h"

namespace host {
namespace {

class RandomMeasurement {
 public:
  explicit RandomMeasurement(std::uint64_t seed) : random_(seed) {}

  // A file of one or two ports, mostly well formed: numbers of every form
  // the reader takes or refuses, blanks of every kind, and now and then a
  // line out of place.
  std::string text(bool two_port) {
    std::string text = pick(3) == 0 ? "! generated\n" : "";
    const char* const options[] = {"# MHz S RI R 50", "# GHz S MA R 75", "# Hz S DB R 50",
                                   "# kHz Z RI R 50"};
    text += std::string(options[pick(two_port ? 3 : 4)]) + "\n";
    const int frequencies = 1 + pick(30);
    const int numbers = two_port ? 8 : 2;
    double frequency = 1 + pick(100);
    for (int f = 0; f < frequencies; ++f) {
      frequency += pick(800) == 0 ? -1 : 0.001 * (1 + pick(5000));
      std::string line = blanks(0) + frequency_text(frequency);
      for (int k = 0; k < numbers; ++k) {
        // A two-port's pairs may go on over lines of their own.
        if (two_port && k % 2 == 0 && k > 0 && pick(4) == 0) line += blanks(0) + "\n" + blanks(0);
        line += blanks(1) + number_text(std::ldexp(static_cast<double>(pick(1 << 20)), -19) - 1);
      }
      if (pick(800) == 0) line += " 0.5";                          // one number too many
      if (pick(800) == 0) line = line.substr(0, line.rfind(' '));  // one too few
      text += line + blanks(0) + (pick(8) == 0 ? "\r" : "") + "\n";
      if (pick(20) == 0) text += pick(2) != 0 ? "\n" : "! between\n";
    }
    if (pick(2) != 0) text.pop_back();  // no newline at the end
    return text;
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string blanks(int least) {
    const char* const kinds[] = {" ", " ", " ", "\t", "  ", "\v", "\f"};
    std::string text;
    for (int n = least + (pick(4) == 0 ? pick(3) : 0); n > 0; --n) text += kinds[pick(7)];
    return text;
  }

  // The same frequency in any of the forms the reader takes.
  std::string frequency_text(double value) {
    const char* const formats[] = {"%.9g", "+%.9g", "%.12e", "%.22f", "%.9G"};
    char text[128];
    std::snprintf(text, sizeof text, formats[pick(5)], value);
    return text;
  }

  std::string number_text(double value) {
    char text[128];
    switch (pick(12)) {
      case 0: return (value < 0 && pick(50) != 0 ? "" : "+") + number_text(value);
      case 1: return "0.1234567890123456789012345";
      case 2: std::snprintf(text, sizeof text, "%.3e", value); return text;
      case 3: std::snprintf(text, sizeof text, "%.17g", value * 1e-30); return text;
      case 4: return pick(2) != 0 ? ".5" : "-.25";
      case 5:
        return pick(200) == 0 ? "inf" : pick(200) == 0 ? "0x10" : pick(200) == 0 ? "1e999" : "7";
      default: std::snprintf(text, sizeof text, "%.9g", value); return text;
    }
  }

  std::mt19937_64 random_;
};

// Every line with an empty comment after it.
std::string commented(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string(" !\n") : std::string(1, c);
  return out + " !";
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(TouchstonePlainLines, ReadAsTheLexerReadsThem) {
  RandomMeasurement measurements(20270103);
  int read_whole = 0;
  for (int round = 0; round < 3000; ++round) {
    const bool two_port = round % 3 == 0;
    const std::string name = two_port ? "a.s2p" : "a.s1p";
    const std::string text = measurements.text(two_port);
    const auto plain = read_touchstone(text, name);
    const auto long_way = read_touchstone(commented(text), name);
    ASSERT_EQ(plain.ok(), long_way.ok()) << text;
    if (!plain.ok()) {
      ASSERT_EQ(plain.error(), long_way.error()) << text;
      continue;
    }
    ++read_whole;
    ASSERT_EQ(plain->line, long_way->line) << text;
    ASSERT_EQ(plain->frequency_hz.size(), long_way->frequency_hz.size()) << text;
    for (std::size_t k = 0; k < plain->frequency_hz.size(); ++k) {
      ASSERT_TRUE(same_bits(plain->frequency_hz[k], long_way->frequency_hz[k])) << text;
      ASSERT_TRUE(same_bits(plain->gamma[k].real(), long_way->gamma[k].real())) << text;
      ASSERT_TRUE(same_bits(plain->gamma[k].imag(), long_way->gamma[k].imag())) << text;
    }
    ASSERT_EQ(plain->impedance_ohm.size(), long_way->impedance_ohm.size()) << text;
    for (std::size_t k = 0; k < plain->impedance_ohm.size(); ++k)
      ASSERT_TRUE(plain->impedance_ohm[k] == long_way->impedance_ohm[k] ||
                  (same_bits(plain->impedance_ohm[k].real(), long_way->impedance_ohm[k].real()) &&
                   same_bits(plain->impedance_ohm[k].imag(), long_way->impedance_ohm[k].imag())))
          << text;
  }
  // Both ways were taken: files read whole, and files refused.
  EXPECT_GT(read_whole, 300);
  EXPECT_LT(read_whole, 2700);
}

}  // namespace
}  // namespace host
