// A length-prefixed string field of a record: capacity N occupies N + 1 bytes, the length first.
// All N + 1 bytes are kept, so the bytes after the length survive a read and a write unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace olvarine::files {

template <std::size_t N>
class ShortString {
 public:
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kSize = N + 1;

  ShortString() { bytes_.fill(0); }
  explicit ShortString(std::string_view text) : ShortString() { assign(text); }

  // Writes the length and the characters only (cut to the capacity); the bytes after them stay.
  void assign(std::string_view text) {
    std::size_t length = std::min(text.size(), N);
    bytes_[0] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, bytes_.begin() + 1);
  }
  ShortString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // The stored length byte; a damaged field may hold more than the capacity.
  std::uint8_t length_byte() const { return bytes_[0]; }
  bool length_in_capacity() const { return bytes_[0] <= N; }
  // The text, never longer than the capacity.
  std::size_t length() const { return std::min<std::size_t>(bytes_[0], N); }
  std::string str() const {
    return std::string(reinterpret_cast<const char*>(bytes_.data() + 1), length());
  }
  bool empty() const { return length() == 0; }

  std::array<std::uint8_t, kSize>& bytes() { return bytes_; }
  const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }
  bool operator==(const ShortString&) const = default;

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace olvarine::files
