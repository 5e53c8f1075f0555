// Auto mode's moves: the puzzle solved word by word from the start position, the shortest words
// first (start_auto_mode and end_auto_mode are the moves around it). Auto mode is a list of steps,
// each a move on the board and the pause after it; the play side draws what each step changed,
// pauses, and stops before a word when a key is waiting.
#pragma once

#include <cstdint>
#include <vector>

#include "board/moves.h"
#include "files/play_record.h"

namespace olvarine::board {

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

// The words in the order Auto mode fills them: five passes over the word list, the first taking
// the words of one letter, the next those of two, three and four letters, the last every longer
// word. An empty piece is never taken.
std::vector<WordEntry> auto_mode_order(const std::vector<WordEntry>& words);

// One step of Auto mode and the pause, in milliseconds, that follows it.
struct AutoStep {
  enum class Move { kShowLetter, kPlaceLetter, kPauseOnly };
  Move move = Move::kPauseOnly;
  int column = 0;
  int row = 0;
  std::uint16_t pause = 0;
  bool operator==(const AutoStep&) const = default;
};

// The steps that fill one word: each of its cells lights up with the slot its letter will come
// from, one second apart; half a second later the letters move up one by one, 200 ms apart; then
// half a second before the next word.
std::vector<AutoStep> fill_word(const WordEntry& word);
// Makes the step's move on the record.
Change take_auto_step(files::PlayRecord& record, const AutoStep& step);

// The quotation cell and the first slot of its column that shows its letter light up.
Change show_letter(files::PlayRecord& record, int column, int row);
// The quotation cell takes its letter from that slot (take_key_letter); both go dark. Without its
// letter in the column the cell stays blank, so no letter is ever doubled.
Change place_letter(files::PlayRecord& record, int column, int row);

}  // namespace olvarine::board
