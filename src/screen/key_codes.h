// The one-byte key codes that get key returns: a character as the keyboard gives it (the control
// keys with their platform names), an extended key as its scan code plus 128, and the mouse pad's
// own codes 128..133.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"

namespace olvarine::screen {

using platform::kBackspace;
using platform::kEnter;
using platform::kEsc;
using platform::kSpace;
using platform::kTab;
namespace scan = platform::scan;

inline constexpr std::uint8_t kMouseUp = 128;
inline constexpr std::uint8_t kMouseDown = 129;
inline constexpr std::uint8_t kMouseLeft = 130;
inline constexpr std::uint8_t kMouseRight = 131;
inline constexpr std::uint8_t kRightButton = 132;
inline constexpr std::uint8_t kLeftButton = 133;

// The code of an extended key with this scan code (those of the keys below, which the loops use).
constexpr std::uint8_t extended_code(std::uint8_t scan_code) {
  return static_cast<std::uint8_t>(scan_code + 128);
}
inline constexpr std::uint8_t kShiftTab = extended_code(scan::kShiftTab);
inline constexpr std::uint8_t kF1 = extended_code(scan::kF1);
inline constexpr std::uint8_t kF2 = kF1 + 1;
inline constexpr std::uint8_t kF3 = kF1 + 2;
inline constexpr std::uint8_t kF4 = kF1 + 3;
inline constexpr std::uint8_t kF5 = kF1 + 4;
inline constexpr std::uint8_t kF6 = kF1 + 5;
inline constexpr std::uint8_t kF7 = kF1 + 6;
inline constexpr std::uint8_t kF8 = kF1 + 7;
inline constexpr std::uint8_t kF9 = kF1 + 8;
inline constexpr std::uint8_t kF10 = kF1 + 9;
inline constexpr std::uint8_t kHome = extended_code(scan::kHome);
inline constexpr std::uint8_t kUp = extended_code(scan::kUp);
inline constexpr std::uint8_t kPgUp = extended_code(scan::kPgUp);
inline constexpr std::uint8_t kLeft = extended_code(scan::kLeft);
inline constexpr std::uint8_t kRight = extended_code(scan::kRight);
inline constexpr std::uint8_t kEnd = extended_code(scan::kEnd);
inline constexpr std::uint8_t kDown = extended_code(scan::kDown);
inline constexpr std::uint8_t kPgDn = extended_code(scan::kPgDn);
inline constexpr std::uint8_t kIns = extended_code(scan::kIns);
inline constexpr std::uint8_t kDel = extended_code(scan::kDel);

}  // namespace olvarine::screen
