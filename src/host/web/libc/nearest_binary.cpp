#include "host/web/libc/nearest_binary.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/web/libc/big_integer.h"

namespace host {
namespace {

// Enough significant digits to round any decimal right: a number halfway
// between two doubles has at most 767; those past it count only as not all
// zero.
constexpr int kept_digits = 800;
constexpr long long exponent_cap = 100000;

struct Decimal {
  enum Kind { none, number, infinite, not_a_number } kind = none;
  bool negative = false;
  std::string digits;      // significant, no leading zero; empty for zero
  long long exponent = 0;  // the value is digits * 10^exponent
  const char* end = nullptr;
};

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The length of `word` at `s`, in any case, or 0.
int word_at(const char* s, const char* word) {
  int n = 0;
  for (; word[n]; ++n)
    if (lower(s[n]) != word[n]) return 0;
  return n;
}

Decimal read_decimal(const char* text) {
  Decimal d;
  const char* s = text;
  while (blank(*s)) ++s;
  if (*s == '+' || *s == '-') d.negative = *s++ == '-';
  if (const int n = word_at(s, "inf")) {
    d.kind = Decimal::infinite;
    d.end = s + n + word_at(s + n, "inity");
    return d;
  }
  if (const int n = word_at(s, "nan")) {
    d.kind = Decimal::not_a_number;
    d.end = s + n;
    if (*d.end == '(') {
      const char* p = d.end + 1;
      while (digit(*p) || (lower(*p) >= 'a' && lower(*p) <= 'z') || *p == '_') ++p;
      if (*p == ')') d.end = p + 1;
    }
    return d;
  }
  bool any = false, point = false, dropped = false;
  long long shift = 0;  // digits after the point that were kept, less those not kept before it
  for (;; ++s) {
    if (*s == '.' && !point) {
      point = true;
      continue;
    }
    if (!digit(*s)) break;
    any = true;
    if (*s == '0' && d.digits.empty()) {
      if (point) ++shift;
      continue;
    }
    if (int(d.digits.size()) < kept_digits) {
      d.digits += *s;
      if (point) ++shift;
    } else {
      dropped = dropped || *s != '0';
      if (!point) --shift;
    }
  }
  if (!any) return d;
  d.kind = Decimal::number;
  d.end = s;
  if ((*s == 'e' || *s == 'E')) {
    const char* p = s + 1;
    bool minus = false;
    if (*p == '+' || *p == '-') minus = *p++ == '-';
    if (digit(*p)) {
      long long e = 0;
      for (; digit(*p); ++p) e = std::min(e * 10 + (*p - '0'), exponent_cap);
      d.exponent = minus ? -e : e;
      d.end = p;
    }
  }
  d.exponent -= shift;
  if (dropped) {
    d.digits += '1';
    --d.exponent;
  }
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// A binary format: `precision` bits, the least normal exponent `least`,
// decimals of `decimal_most` digits before the point and more are
// infinite, of `decimal_least` after it and fewer are zero; `fast_digits`
// digits and a power of ten up to `fast_power` are exact in it.
struct Format {
  int precision, least, decimal_most, decimal_least, fast_digits, fast_power;
};

template <typename T>
constexpr Format format_of() {
  constexpr int precision = std::numeric_limits<T>::digits;
  return {precision,
          std::numeric_limits<T>::min_exponent - 1,
          std::numeric_limits<T>::max_exponent10 + 1,
          std::numeric_limits<T>::min_exponent10 - precision / 2 - 3,
          precision == 53 ? 15 : 7,
          precision == 53 ? 22 : 10};
}

// The nearest value of format `f` exactly, as a double (which holds every
// float): digits * 10^exponent as a fraction of two integers, divided to
// one bit past the last kept and a remainder. One function for both
// formats: the page has it once.
double nearest(const Decimal& d, const Format& f) {
  if (d.kind == Decimal::none) return 0;
  const double sign = d.negative ? -1 : 1;
  if (d.kind == Decimal::infinite) return sign * std::numeric_limits<double>::infinity();
  if (d.kind == Decimal::not_a_number) return std::numeric_limits<double>::quiet_NaN();
  const long long count = static_cast<long long>(d.digits.size());
  if (count == 0 || count + d.exponent <= f.decimal_least) return sign * 0.0;
  if (count + d.exponent - 1 >= f.decimal_most)
    return sign * std::numeric_limits<double>::infinity();
  const int exponent = static_cast<int>(d.exponent);

  // Exact in the format and rounded once: few digits and a power of ten it
  // holds (a float's rounded as a float, not twice).
  if (count <= f.fast_digits && exponent >= -f.fast_power && exponent <= f.fast_power) {
    double whole = 0, power = 1;
    for (const char c : d.digits) whole = whole * 10 + (c - '0');
    for (int k = 0; k < (exponent < 0 ? -exponent : exponent); ++k) power *= 10;
    if (f.precision == std::numeric_limits<float>::digits) {
      const auto w = static_cast<float>(whole), p = static_cast<float>(power);
      return sign * (exponent < 0 ? w / p : w * p);
    }
    return sign * (exponent < 0 ? whole / power : whole * power);
  }

  Big top, bottom(1);
  for (std::size_t k = 0; k < d.digits.size(); k += 9) {
    std::uint32_t chunk = 0, scale = 1;
    for (std::size_t j = k; j < d.digits.size() && j < k + 9; ++j) {
      chunk = chunk * 10 + std::uint32_t(d.digits[j] - '0');
      scale *= 10;
    }
    top.times_add(scale, chunk);
  }
  if (exponent > 0) top.times_ten_to(exponent);
  if (exponent < 0) bottom.times_ten_to(-exponent);
  // 2^binary <= top / bottom < 2^(binary + 1)
  int binary = top.bits() - bottom.bits();
  {
    Big a = top, b = bottom;
    if (binary >= 0)
      b.shift_left(binary);
    else
      a.shift_left(-binary);
    if (a.compare(b) < 0) --binary;
  }
  // The last bit kept stands for 2^unit; one bit more is divided out.
  const int unit = (binary > f.least ? binary : f.least) - (f.precision - 1);
  const int scale = 1 - unit;
  if (scale >= 0)
    top.shift_left(scale);
  else
    bottom.shift_left(-scale);
  const int quotient_bits = f.precision + 1;
  bottom.shift_left(quotient_bits);
  std::uint64_t quotient = 0;
  for (int bit = quotient_bits; bit >= 0; --bit) {
    if (top.compare(bottom) >= 0) {
      top.subtract(bottom);
      quotient |= std::uint64_t(1) << bit;
    }
    bottom.halve();
  }
  std::uint64_t kept = quotient >> 1;
  if ((quotient & 1) && (!top.zero() || (kept & 1))) ++kept;
  return sign * std::ldexp(static_cast<double>(kept), unit);
}

double read(const char* text, char** end, const Format& f) {
  const Decimal d = read_decimal(text);
  if (end) *end = const_cast<char*>(d.kind == Decimal::none ? text : d.end);
  return nearest(d, f);
}

}  // namespace

double nearest_double(const char* text, char** end) { return read(text, end, format_of<double>()); }

float nearest_float(const char* text, char** end) {
  const double value = read(text, end, format_of<float>());
  // Rounded up past the largest float: infinite, as a float.
  constexpr float infinity = std::numeric_limits<float>::infinity();
  if (std::fabs(value) > std::numeric_limits<float>::max()) return value > 0 ? infinity : -infinity;
  return static_cast<float>(value);
}

}  // namespace host
