// The readings of a board: every way of filling the quotation's letter cells with letters of their
// own columns, each letter used once and the punctuation fixed, in which every word is in the word
// list. A player who finds another reading than the author's is stuck; one that leaves the same
// letters over is worse, for then not even the phrase tells which reading is meant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "readings/word_list.h"

namespace olvarine::readings {

// Readings are counted up to this many; more are shown as "20+".
inline constexpr int kReadingsCap = 20;
// Candidate words tried, over both searches of one board, before the answer is "undecided": well
// under a second of work on any machine the program runs on.
inline constexpr std::int64_t kSearchBudget = 20'000'000;

// A board as the readings see it.
struct ReadingsBoard {
  std::vector<std::string> rows;            // the quotation rows, all of the same width
  std::vector<std::string> column_letters;  // for each column, the letters of its letter rows
};

struct WordChange {
  std::string stored;
  std::string other;
  bool operator==(const WordChange&) const = default;
};

struct Readings {
  int readings = 0;                 // N: the stored reading and the others found
  bool more_readings = false;       // the count stopped at the cap or the budget
  int same_leftover = 0;            // M: other readings using each column's own quotation letters
  bool more_same_leftover = false;  // stopped at the cap
  bool undecided = false;           // the same-leftover search passed the budget
  std::vector<WordChange> first_other;     // the words in which the first other reading differs
  std::vector<std::string> unknown_words;  // words of the quotation that the list does not hold
};

// Searches the readings. The stored words always count as words, so the stored reading is one of
// them; the other readings use only words of the list. Whether another reading leaves the same
// letters over is decided exactly (unless the budget runs out): such a reading puts each column's
// own quotation letters back into it, in another order.
Readings find_readings(const ReadingsBoard& board, const WordList& words,
                       std::int64_t budget = kSearchBudget);

// "one reading", "N readings, M with the same leftover letters: WILL -> WIFE" or "undecided",
// then the words not in the list.
std::string describe_readings(const Readings& readings);

// True when no other reading leaves the same letters over, as far as the search could tell.
bool has_one_meaning(const Readings& readings);

}  // namespace olvarine::readings
