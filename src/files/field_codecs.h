// The field codecs that the record codecs are written with: little-endian 16-bit numbers and the
// fixed bytes of a short string, at an offset into a record's bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace olvarine::files {

inline std::uint16_t read_u16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
inline void write_u16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline std::int16_t read_i16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int16_t>(read_u16(bytes, offset));
}
inline void write_i16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  write_u16(bytes, offset, static_cast<std::uint16_t>(value));
}

// A short string's fixed bytes: its length byte and every character place, used or not.
template <typename ShortStringT>
void decode_short_string(ShortStringT& field, std::span<const std::uint8_t> bytes,
                         std::size_t offset) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), ShortStringT::kSize,
              field.bytes().begin());
}
template <typename ShortStringT>
void encode_short_string(const ShortStringT& field, std::span<std::uint8_t> bytes,
                         std::size_t offset) {
  std::copy_n(field.bytes().begin(), ShortStringT::kSize,
              bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace olvarine::files
