// The search for the readings of a board among its word slots: every way of filling each slot
// with one of its candidates, each column's letters used no more often than it has them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::readings {

// How often a column has each letter, A to Z.
using LetterCounts = std::array<std::uint8_t, 26>;

// One word of the quotation: where its characters stand and the words that may fill it.
struct Slot {
  std::string stored;
  std::vector<int> columns;                  // the column of each character
  std::vector<std::size_t> letters;          // the positions in the word that hold letters
  std::vector<std::string_view> pool;        // the list's words that either search may use
  std::vector<std::string_view> candidates;  // this search's: the stored word first
};

struct SlotSearch {
  int found = 0;
  bool stopped = false;  // at the cap, or past the budget
  bool out_of_budget = false;
  // The candidate of each slot in the first reading found that is not the stored one.
  std::optional<std::vector<std::size_t>> first_other;
};

// Counts the readings up to `cap`, the slot with fewest fitting candidates first. Each candidate
// tried takes one from the budget (as if each were tried on its own, in order); the search stops
// when it runs out.
SlotSearch search_slots(const std::vector<Slot>& slots, const std::vector<LetterCounts>& counts,
                        int cap, std::int64_t& budget);

}  // namespace olvarine::readings
