// The one-byte key codes that get key returns.
#pragma once

#include <cstdint>

namespace olvarine::screen {

inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kMouseUp = 128;
inline constexpr std::uint8_t kMouseDown = 129;
inline constexpr std::uint8_t kMouseLeft = 130;
inline constexpr std::uint8_t kMouseRight = 131;
inline constexpr std::uint8_t kRightButton = 132;
inline constexpr std::uint8_t kLeftButton = 133;
inline constexpr std::uint8_t kShiftTab = 143;
inline constexpr std::uint8_t kF1 = 187;
inline constexpr std::uint8_t kF2 = 188;
inline constexpr std::uint8_t kF3 = 189;
inline constexpr std::uint8_t kF4 = 190;
inline constexpr std::uint8_t kF5 = 191;
inline constexpr std::uint8_t kF6 = 192;
inline constexpr std::uint8_t kF7 = 193;
inline constexpr std::uint8_t kF8 = 194;
inline constexpr std::uint8_t kF9 = 195;
inline constexpr std::uint8_t kF10 = 196;
inline constexpr std::uint8_t kHome = 199;
inline constexpr std::uint8_t kUp = 200;
inline constexpr std::uint8_t kPgUp = 201;
inline constexpr std::uint8_t kLeft = 203;
inline constexpr std::uint8_t kRight = 205;
inline constexpr std::uint8_t kEnd = 207;
inline constexpr std::uint8_t kDown = 208;
inline constexpr std::uint8_t kPgDn = 209;
inline constexpr std::uint8_t kIns = 210;
inline constexpr std::uint8_t kDel = 211;

// Scan codes of the PC keyboard that the terminal console and the scripted console produce.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift-F1..F10 are 84..93
inline constexpr std::uint8_t kCtrlF1 = 94;   // Ctrl-F1..F10 are 94..103
inline constexpr std::uint8_t kAltF1 = 104;   // Alt-F1..F10 are 104..113
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPgDn = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt-1..Alt-0 are 120..129
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

}  // namespace olvarine::screen
