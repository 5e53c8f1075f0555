// How an input of editor_session_fuzz is laid out, shared with the program that writes its seeds:
// two bytes (little-endian) give the length of the source file's bytes that follow; the rest are
// keys, one byte each, the bytes from kFirstExtendedKey on standing for the extended keys below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/key_codes.h"

namespace olvarine::fuzzing {

// Three puzzles and a part-record: enough for the purge to move records up.
inline constexpr std::size_t kMostSourceBytes = 4 * 2800 + 200;
// Keys beyond these are not used: a session long enough for several entries, short enough that
// each run stays quick.
inline constexpr std::size_t kMostKeys = 400;
inline constexpr std::uint8_t kFirstExtendedKey = 0xF0;
inline constexpr std::array<std::uint8_t, 16> kExtendedKeys = {
    platform::scan::kF1 + 9, platform::scan::kUp,     platform::scan::kDown,
    platform::scan::kLeft,   platform::scan::kRight,  platform::scan::kHome,
    platform::scan::kEnd,    platform::scan::kPgUp,   platform::scan::kPgDn,
    platform::scan::kIns,    platform::scan::kDel,    platform::scan::kF1,
    platform::scan::kF1 + 1, platform::scan::kF1 + 4, platform::scan::kF1 + 5,
    platform::scan::kF1 + 8};
// The byte of F10, the key that accepts a field.
inline constexpr char kF10 = static_cast<char>(kFirstExtendedKey);

}  // namespace olvarine::fuzzing
