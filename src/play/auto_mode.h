// Auto mode: the puzzle solved word by word in front of the player, from the start position, until
// every word is filled or a key is waiting.
#pragma once

#include <vector>

#include "files/play_record.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::play {

// One piece of a quotation row between blanks: its length (0 between two blanks), the column of its
// first cell and its row.
struct WordEntry {
  int length = 0;
  int start_column = 1;
  int row = 1;
  bool operator==(const WordEntry&) const = default;
};

// The pieces of every quotation row, row 1 from left to right, then row 2, and so on.
std::vector<WordEntry> build_word_list(const files::PlayRecord& record);

// Redraws the board at the start position and fills words, the shortest first; returns before the
// next word as soon as a key is waiting and leaves that key for the caller to discard.
void run_auto_mode(program::Program& program);

}  // namespace olvarine::play
