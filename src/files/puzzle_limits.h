// Limits shared by the play file and the source file.
#pragma once

#include <cstddef>

namespace olvarine::files {

// The puzzle lists have room for 200 names, so a file holds at most 200 puzzles: the editor adds
// no more, and a longer file (not made by this program) offers only its first 200.
inline constexpr int kMaxPuzzles = 200;
// A puzzle's name in a list is its description cut to this length.
inline constexpr std::size_t kPuzzleNameLength = 60;

}  // namespace olvarine::files
