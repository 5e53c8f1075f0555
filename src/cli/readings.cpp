#include "cli/readings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace olvarine::cli {
namespace {

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_word_character(char c) { return is_letter(c) || c == '\''; }

using LetterCounts = std::array<std::uint8_t, 26>;

// One word of the quotation: where its characters stand and the words that may fill it.
struct Slot {
  std::string stored;
  std::vector<int> columns;                  // the column of each character
  std::vector<std::size_t> letters;          // the positions in the word that hold letters
  std::vector<std::string_view> candidates;  // the stored word first
};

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

bool fits_counts(const Slot& slot, std::string_view word, const std::vector<LetterCounts>& counts) {
  for (std::size_t position : slot.letters) {
    char letter = word[position];
    if (!is_letter(letter)) return false;
    const auto column = static_cast<std::size_t>(slot.columns[position]);
    if (column >= counts.size() || counts[column][static_cast<std::size_t>(letter - 'A')] == 0) {
      return false;
    }
  }
  return true;
}

// The list's words of the slot's length with its apostrophes in the same places and each letter
// among its column's letters, behind the stored word.
void gather_candidates(Slot& slot, const WordList& words, const std::vector<LetterCounts>& counts) {
  slot.candidates.assign(1, slot.stored);
  const std::size_t n = slot.stored.size();
  std::string_view all = words.words_of_length(n);
  for (std::size_t start = 0; start + n <= all.size(); start += n) {
    std::string_view word = all.substr(start, n);
    if (word == slot.stored) continue;
    bool same_apostrophes = true;
    for (std::size_t i = 0; i < n && same_apostrophes; ++i) {
      same_apostrophes = (word[i] == '\'') == (slot.stored[i] == '\'');
    }
    if (same_apostrophes && fits_counts(slot, word, counts)) slot.candidates.push_back(word);
  }
}

// A depth-first search over the slots, the one with fewest fitting candidates first, taking each
// word's letters out of the column counts.
class Search {
 public:
  Search(std::vector<Slot>& slots, std::vector<LetterCounts> counts, int cap, std::int64_t& budget)
      : slots_(slots),
        counts_(std::move(counts)),
        cap_(cap),
        budget_(budget),
        chosen_(slots.size(), kNone) {}

  void run() { descend(slots_.size()); }
  int found() const { return found_; }
  bool stopped() const { return stopped_; }
  bool out_of_budget() const { return out_of_budget_; }
  const std::optional<std::vector<std::size_t>>& first_other() const { return first_other_; }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  bool fits(const Slot& slot, std::string_view word) {
    --budget_;
    return fits_counts(slot, word, counts_);
  }

  void take(const Slot& slot, std::string_view word, int step) {
    for (std::size_t position : slot.letters) {
      auto& count = counts_[static_cast<std::size_t>(slot.columns[position])]
                           [static_cast<std::size_t>(word[position] - 'A')];
      count = static_cast<std::uint8_t>(count + step);
    }
  }

  // The open slot with fewest fitting candidates, or kNone when one has none at all.
  std::size_t most_constrained(bool& dead_end) {
    std::size_t best = kNone;
    std::size_t best_count = kNone;
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      if (chosen_[s] != kNone) continue;
      std::size_t count = 0;
      for (std::string_view word : slots_[s].candidates) {
        if (fits(slots_[s], word) && ++count >= best_count) break;
      }
      if (count == 0) {
        dead_end = true;
        return kNone;
      }
      if (count < best_count) {
        best = s;
        best_count = count;
      }
    }
    return best;
  }

  void found_one() {
    ++found_;
    bool stored = std::all_of(chosen_.begin(), chosen_.end(), [](std::size_t i) { return i == 0; });
    if (!stored && !first_other_) first_other_ = chosen_;
    if (found_ >= cap_) stopped_ = true;
  }

  void descend(std::size_t open) {
    if (stopped_) return;
    if (budget_ < 0) {
      stopped_ = out_of_budget_ = true;
      return;
    }
    if (open == 0) {
      found_one();
      return;
    }
    bool dead_end = false;
    std::size_t s = most_constrained(dead_end);
    if (dead_end) return;
    Slot& slot = slots_[s];
    for (std::size_t i = 0; i < slot.candidates.size() && !stopped_; ++i) {
      if (!fits(slot, slot.candidates[i])) continue;
      chosen_[s] = i;
      take(slot, slot.candidates[i], -1);
      descend(open - 1);
      take(slot, slot.candidates[i], +1);
      chosen_[s] = kNone;
    }
  }

  std::vector<Slot>& slots_;
  std::vector<LetterCounts> counts_;
  int cap_;
  std::int64_t& budget_;
  std::vector<std::size_t> chosen_;
  int found_ = 0;
  bool stopped_ = false;
  bool out_of_budget_ = false;
  std::optional<std::vector<std::size_t>> first_other_;
};

std::vector<WordChange> changes_of(const std::vector<Slot>& slots,
                                   const std::vector<std::size_t>& chosen) {
  std::vector<WordChange> changes;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (chosen[s] == 0) continue;
    changes.push_back({slots[s].stored, std::string(slots[s].candidates[chosen[s]])});
  }
  return changes;
}

// Runs one search with candidates gathered for the counts; the result's first other reading is
// described before the candidates are gathered again for the next search.
struct SearchOutcome {
  int found = 0;
  bool stopped = false;
  bool out_of_budget = false;
  std::vector<WordChange> first_other;
};

SearchOutcome search(std::vector<Slot>& slots, const WordList& words,
                     const std::vector<LetterCounts>& counts, int cap, std::int64_t& budget) {
  for (Slot& slot : slots) gather_candidates(slot, words, counts);
  Search run(slots, counts, cap, budget);
  run.run();
  SearchOutcome outcome{run.found(), run.stopped(), run.out_of_budget(), {}};
  if (run.first_other()) outcome.first_other = changes_of(slots, *run.first_other());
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
  // The stored reading is always among those with the same leftover, hence one more than the cap.
  SearchOutcome same = search(slots, words, counts_of(own), kReadingsCap + 1, budget);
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
      own_sorted == all_sorted
          ? same
          : search(slots, words, counts_of(board.column_letters), kReadingsCap, budget);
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

}  // namespace olvarine::cli
