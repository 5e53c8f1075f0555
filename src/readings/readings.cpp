#include "readings/readings.h"

#include <algorithm>
#include <optional>

#include "readings/readings_search.h"

namespace olvarine::readings {
namespace {

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_word_character(char c) { return is_letter(c) || c == '\''; }

// The words of each row: runs of letters and apostrophes holding at least one letter.
std::vector<Slot> slots_of(const std::vector<std::string>& rows) {
  std::vector<Slot> slots;
  for (const std::string& row : rows) {
    std::size_t c = 0;
    while (c < row.size()) {
      if (!is_word_character(row[c])) {
        ++c;
        continue;
      }
      Slot slot;
      for (; c < row.size() && is_word_character(row[c]); ++c) {
        if (is_letter(row[c])) slot.letters.push_back(slot.stored.size());
        slot.stored += row[c];
        slot.columns.push_back(static_cast<int>(c));
      }
      if (!slot.letters.empty()) slots.push_back(std::move(slot));
    }
  }
  return slots;
}

std::vector<LetterCounts> counts_of(const std::vector<std::string>& columns) {
  std::vector<LetterCounts> counts(columns.size(), LetterCounts{});
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (char letter : columns[c]) {
      if (is_letter(letter)) ++counts[c][static_cast<std::size_t>(letter - 'A')];
    }
  }
  return counts;
}

// The letters of each column's quotation cells: what a reading with the same leftover uses.
std::vector<std::string> own_letters(const std::vector<std::string>& rows, std::size_t width) {
  std::vector<std::string> columns(width);
  for (const std::string& row : rows) {
    for (std::size_t c = 0; c < row.size() && c < width; ++c) columns[c] += row[c];
  }
  return columns;
}

// The letters that each column has, as bit sets (bit L for the letter 'A' + L).
using LetterSet = std::uint32_t;

std::vector<LetterSet> sets_of(const std::vector<LetterCounts>& counts) {
  std::vector<LetterSet> sets(counts.size(), 0);
  for (std::size_t c = 0; c < counts.size(); ++c) {
    for (std::size_t letter = 0; letter < 26; ++letter) {
      if (counts[c][letter] > 0) sets[c] |= LetterSet{1} << letter;
    }
  }
  return sets;
}

bool column_has(const std::vector<LetterSet>& sets, int column, char letter) {
  const auto c = static_cast<std::size_t>(column);
  return is_letter(letter) && c < sets.size() && (sets[c] >> (letter - 'A') & 1) != 0;
}

bool fits_sets(const Slot& slot, std::string_view word, const std::vector<LetterSet>& sets) {
  for (std::size_t position : slot.letters) {
    if (!column_has(sets, slot.columns[position], word[position])) return false;
  }
  return true;
}

// The characters that may stand at this position of the slot's words: its apostrophe, or the
// letters of its column.
std::string allowed_at(const Slot& slot, std::size_t position, const std::vector<LetterSet>& sets) {
  if (slot.stored[position] == '\'') return "'";
  std::string letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (column_has(sets, slot.columns[position], letter)) letters += letter;
  }
  return letters;
}

// The list's words of the slot's length with its apostrophes in the same places and each letter
// among its column's letters, but for the stored word, sorted and each once. Only the words that
// begin with letters of the first two columns are looked at.
void gather_pool(Slot& slot, const WordList& words, const std::vector<LetterSet>& sets) {
  slot.pool.clear();
  const std::size_t n = slot.stored.size();
  const auto take_fitting = [&](const WordRange& range) {
    for (std::string_view word : range) {
      bool fits = true;
      for (std::size_t i = 2; i < n && fits; ++i) {
        fits =
            slot.stored[i] == '\'' ? word[i] == '\'' : column_has(sets, slot.columns[i], word[i]);
      }
      // The stored word is compared last: most words are out at their third character.
      if (fits && word != slot.stored) slot.pool.push_back(word);
    }
  };
  const std::string firsts = allowed_at(slot, 0, sets);
  const std::string seconds = n > 1 ? allowed_at(slot, 1, sets) : std::string();
  for (char first : firsts) {
    if (n == 1) take_fitting(words.words_beginning_with(1, std::string(1, first)));
    for (char second : seconds) {
      take_fitting(words.words_beginning_with(n, std::string{first, second}));
    }
  }
  std::sort(slot.pool.begin(), slot.pool.end());
  slot.pool.erase(std::unique(slot.pool.begin(), slot.pool.end()), slot.pool.end());
}

// The stored word, then the words of the pool that fit the columns' letters.
void choose_candidates(Slot& slot, const std::vector<LetterSet>& sets) {
  slot.candidates.assign(1, slot.stored);
  for (std::string_view word : slot.pool) {
    if (fits_sets(slot, word, sets)) slot.candidates.push_back(word);
  }
}

std::vector<WordChange> changes_of(const std::vector<Slot>& slots,
                                   const std::vector<std::size_t>& chosen) {
  std::vector<WordChange> changes;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (chosen[s] == 0) continue;
    changes.push_back({slots[s].stored, std::string(slots[s].candidates[chosen[s]])});
  }
  return changes;
}

// Runs one search with the candidates of the pools that fit the counts; the result's first other
// reading is described before the candidates are chosen again for the next search.
struct SearchOutcome {
  int found = 0;
  bool stopped = false;
  bool out_of_budget = false;
  std::vector<WordChange> first_other;
};

SearchOutcome search(std::vector<Slot>& slots, const std::vector<LetterCounts>& counts, int cap,
                     std::int64_t& budget) {
  const std::vector<LetterSet> sets = sets_of(counts);
  for (Slot& slot : slots) choose_candidates(slot, sets);
  SlotSearch run = search_slots(slots, counts, cap, budget);
  SearchOutcome outcome{run.found, run.stopped, run.out_of_budget, {}};
  if (run.first_other) outcome.first_other = changes_of(slots, *run.first_other);
  return outcome;
}

std::string count_text(int count, bool more) { return std::to_string(count) + (more ? "+" : ""); }

}  // namespace

Readings find_readings(const ReadingsBoard& board, const WordList& words, std::int64_t budget) {
  Readings readings;
  std::vector<Slot> slots = slots_of(board.rows);
  for (const Slot& slot : slots) {
    bool known = words.contains(slot.stored);
    bool named = std::find(readings.unknown_words.begin(), readings.unknown_words.end(),
                           slot.stored) != readings.unknown_words.end();
    if (!known && !named) readings.unknown_words.push_back(slot.stored);
  }
  const std::size_t width = board.column_letters.size();
  std::vector<std::string> own = own_letters(board.rows, width);
  const std::vector<LetterCounts> own_counts = counts_of(own);
  const std::vector<LetterCounts> all_counts = counts_of(board.column_letters);
  // The list is looked through once, for the words that fit either search's letters.
  std::vector<LetterSet> either = sets_of(own_counts);
  const std::vector<LetterSet> all_sets = sets_of(all_counts);
  for (std::size_t c = 0; c < either.size() && c < all_sets.size(); ++c) either[c] |= all_sets[c];
  for (Slot& slot : slots) gather_pool(slot, words, either);
  // The stored reading is always among those with the same leftover, hence one more than the cap.
  SearchOutcome same = search(slots, own_counts, kReadingsCap + 1, budget);
  if (same.out_of_budget) {
    readings.undecided = true;
    return readings;
  }
  readings.same_leftover = std::max(same.found - 1, 0);
  readings.more_same_leftover = same.stopped;
  std::vector<std::string> own_sorted = own;
  std::vector<std::string> all_sorted = board.column_letters;
  for (auto* columns : {&own_sorted, &all_sorted}) {
    for (std::string& column : *columns) {
      std::erase_if(column, [](char c) { return !is_letter(c); });
      std::sort(column.begin(), column.end());
    }
  }
  SearchOutcome all =
      own_sorted == all_sorted ? same : search(slots, all_counts, kReadingsCap, budget);
  readings.readings = std::clamp(all.found, 1, kReadingsCap);  // the stored one at least
  readings.more_readings = all.stopped;
  readings.first_other = same.first_other.empty() ? all.first_other : same.first_other;
  return readings;
}

std::string describe_readings(const Readings& readings) {
  std::string text;
  if (readings.undecided) {
    text = "undecided";
  } else if (readings.readings <= 1 && !readings.more_readings) {
    text = "one reading";
  } else {
    text = count_text(readings.readings, readings.more_readings) + " readings, " +
           count_text(readings.same_leftover, readings.more_same_leftover) +
           " with the same leftover letters";
    for (std::size_t i = 0; i < readings.first_other.size(); ++i) {
      text += (i == 0 ? ": " : ", ") + readings.first_other[i].stored + " -> " +
              readings.first_other[i].other;
    }
  }
  for (std::size_t i = 0; i < readings.unknown_words.size(); ++i) {
    text += (i == 0 ? "; not in the word list: " : ", ") + readings.unknown_words[i];
  }
  return text;
}

bool has_one_meaning(const Readings& readings) {
  return !readings.undecided && readings.same_leftover == 0;
}

}  // namespace olvarine::readings
