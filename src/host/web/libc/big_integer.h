// Unsigned integers of any size, for reading and writing decimals exactly
// (nearest_binary, decimal_digits): only what they need.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// An unsigned integer of any size, least significant word first.
class Big {
 public:
  explicit Big(std::uint32_t n = 0) {
    if (n) words_.push_back(n);
  }
  void times_add(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (auto& w : words_) {
      carry += std::uint64_t(w) * factor;
      w = std::uint32_t(carry);
      carry >>= 32;
    }
    if (carry) words_.push_back(std::uint32_t(carry));
  }
  void times_ten_to(int power) {
    for (; power >= 9; power -= 9) times_add(1000000000, 0);
    std::uint32_t rest = 1;
    while (power-- > 0) rest *= 10;
    times_add(rest, 0);
  }
  void shift_left(int bits) {
    if (words_.empty()) return;
    // The whole words first: up by as many, zeros below (vector::insert
    // at the front brought 0.2 KB to the page).
    const std::size_t whole = std::size_t(bits / 32), old = words_.size();
    words_.resize(old + whole);
    std::copy_backward(words_.begin(), words_.begin() + std::ptrdiff_t(old), words_.end());
    std::fill_n(words_.begin(), whole, 0);
    if (const int part = bits % 32) {
      std::uint32_t carry = 0;
      for (auto& w : words_) {
        const std::uint32_t next = w >> (32 - part);
        w = (w << part) | carry;
        carry = next;
      }
      if (carry) words_.push_back(carry);
    }
  }
  void halve() {
    std::uint32_t carry = 0;
    for (std::size_t k = words_.size(); k-- > 0;) {
      const std::uint32_t next = words_[k] << 31;
      words_[k] = (words_[k] >> 1) | carry;
      carry = next;
    }
    trim();
  }
  int bits() const {
    if (words_.empty()) return 0;
    return int(words_.size() * 32) - __builtin_clz(words_.back());
  }
  bool zero() const { return words_.empty(); }
  // Divides by `divisor`, returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t k = words_.size(); k-- > 0;) {
      rest = (rest << 32) | words_[k];
      words_[k] = std::uint32_t(rest / divisor);
      rest %= divisor;
    }
    trim();
    return std::uint32_t(rest);
  }
  // In decimal digits, "" for zero.
  std::string decimal() const {
    Big rest = *this;
    std::string text;
    while (!rest.zero()) {
      std::uint32_t chunk = rest.divide(1000000000);
      for (int k = 0; k < 9 && (chunk || !rest.zero()); ++k, chunk /= 10)
        text.insert(text.begin(), char('0' + chunk % 10));
    }
    return text;
  }
  // -1, 0 or 1 as *this is below, equal to or above `other`.
  int compare(const Big& other) const {
    if (words_.size() != other.words_.size()) return words_.size() < other.words_.size() ? -1 : 1;
    for (std::size_t k = words_.size(); k-- > 0;)
      if (words_[k] != other.words_[k]) return words_[k] < other.words_[k] ? -1 : 1;
    return 0;
  }
  // *this - other, other not above *this.
  void subtract(const Big& other) {
    std::int64_t borrow = 0;
    for (std::size_t k = 0; k < words_.size(); ++k) {
      borrow += std::int64_t(words_[k]) - (k < other.words_.size() ? other.words_[k] : 0);
      words_[k] = std::uint32_t(borrow);
      borrow = borrow < 0 ? -1 : 0;
    }
    trim();
  }

 private:
  void trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

}  // namespace host
