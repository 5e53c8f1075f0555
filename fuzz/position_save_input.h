// How an input of position_save_fuzz is laid out, shared with the program that writes its seeds:
// a puzzle choice, what happens to the play file before the last F9, the number of keys, room for
// the keys, then the play file's bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/key_codes.h"

namespace olvarine::fuzzing::position_save {

// Byte 0: the puzzle played, by its remainder by the puzzles listed.
// Byte 1, bits 0-2 by their remainder: what happens to the file just before the last F9, as
// another program (the author's editor) would do it; bit 7: the file is stored as f.olp.
enum class Elsewhere : std::uint8_t {
  kNothing,
  kDeleted,         // the file is gone
  kCutShort,        // rebuilt without the puzzle's record and those after it
  kOtherPuzzle,     // rebuilt with another puzzle at its number
  kReplacedByCopy,  // rebuilt with the same puzzles: a new file renamed over the name
  kPuzzleAdded,     // rebuilt with one more puzzle at the end
};
inline constexpr int kElsewhereKinds = 6;
inline constexpr std::uint8_t kStoredInLowerCase = 0x80;
// Byte 2: the number of keys played (its remainder by kMostKeys + 1) before the last F9.
inline constexpr std::size_t kMostKeys = 16;
// Bytes 3..18: the keys, each by its remainder an index into kKeys.
inline constexpr std::size_t kFileStart = 3 + kMostKeys;

// The keys of a little play: moves, picking up and putting down, reset, practice mode, cheat, a
// save on the way, and leaving (after which nothing more is played, nor saved).
inline constexpr std::array<std::uint8_t, 11> kKeys = {
    screen::kSpace, screen::kEnter, screen::kUp, screen::kDown, screen::kLeft, screen::kRight,
    screen::kF2,    screen::kF5,    screen::kF6, screen::kF9,   screen::kEsc};
// Key bytes by what they do, for the seeds.
inline constexpr std::uint8_t kTake = 0;
inline constexpr std::uint8_t kUpKey = 2;
inline constexpr std::uint8_t kDownKey = 3;
inline constexpr std::uint8_t kLeftKey = 4;
inline constexpr std::uint8_t kRightKey = 5;
inline constexpr std::uint8_t kResetKey = 6;
inline constexpr std::uint8_t kPracticeKey = 7;
inline constexpr std::uint8_t kCheatKey = 8;
inline constexpr std::uint8_t kSaveKey = 9;
inline constexpr std::uint8_t kLeaveKey = 10;

}  // namespace olvarine::fuzzing::position_save
