#include "cli/readings.h"

#include <algorithm>
#include <array>
#include <bit>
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
  std::vector<std::string_view> pool;        // the list's words that either search may use
  std::vector<std::string_view> candidates;  // this search's: the stored word first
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
      if (word == slot.stored) continue;
      bool fits = true;
      for (std::size_t i = 2; i < n && fits; ++i) {
        fits =
            slot.stored[i] == '\'' ? word[i] == '\'' : column_has(sets, slot.columns[i], word[i]);
      }
      if (fits) slot.pool.push_back(word);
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

using Bits = std::uint64_t;

// The set bits of a word (the processors the program is built for need not count them in one
// instruction).
std::size_t count_bits(Bits bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

std::size_t count_bits(const Bits* bits, std::size_t words) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < words; ++w) count += count_bits(bits[w]);
  return count;
}

// The place of the nth set bit (from 1); there are at least n.
std::size_t place_of(const Bits* bits, std::size_t n) {
  for (std::size_t w = 0;; ++w) {
    const std::size_t here = count_bits(bits[w]);
    if (n > here) {
      n -= here;
      continue;
    }
    Bits word = bits[w];
    for (; n > 1; --n) word &= word - 1;
    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
  }
}

// The letters that each column starts a search with, each at its place among them (a board's
// column has a letter for each of its few rows).
struct ColumnPlaces {
  static constexpr std::uint8_t kNone = 0xFF;
  std::array<std::uint8_t, 26> place_of;
  std::size_t count = 0;
};

std::vector<ColumnPlaces> places_of(const std::vector<LetterCounts>& counts) {
  std::vector<ColumnPlaces> columns(counts.size());
  for (std::size_t c = 0; c < counts.size(); ++c) {
    columns[c].place_of.fill(ColumnPlaces::kNone);
    for (std::size_t letter = 0; letter < 26; ++letter) {
      if (counts[c][letter] > 0) {
        columns[c].place_of[letter] = static_cast<std::uint8_t>(columns[c].count++);
      }
    }
  }
  return columns;
}

// A slot's candidates as bit sets, bit i for candidate i. For each letter position, a table
// gives the candidates whose letter there the column still has, for each set of its letters
// that may be left; so the candidates that fit are found for all of them at once, one look a
// position.
struct CandidateSets {
  // Columns with more letters than this (none of a real board) keep one bit set a letter instead
  // of a table.
  static constexpr std::size_t kMostTabled = 6;
  static constexpr std::size_t kNoTable = std::numeric_limits<std::size_t>::max();
  struct Position {
    std::size_t column = 0;
    std::size_t table = kNoTable;  // where its table starts in `bits`
    std::size_t places = 0;        // without a table: where the bit sets of its letters start
  };
  std::size_t words = 0;  // of one bit set
  Bits last_word = 0;     // the bits of the last word that stand for candidates
  bool never = false;     // a letter position's column is not on the board
  bool tabled = true;     // every position has a table
  std::vector<Position> positions;
  std::vector<Bits> bits;

  CandidateSets(const Slot& slot, const std::vector<ColumnPlaces>& columns) {
    const std::size_t count = slot.candidates.size();
    words = (count + 63) / 64;
    last_word = count % 64 == 0 ? ~Bits{0} : (Bits{1} << (count % 64)) - 1;
    for (std::size_t letter_at : slot.letters) {
      const auto column = static_cast<std::size_t>(slot.columns[letter_at]);
      if (column >= columns.size()) {
        never = true;
        continue;
      }
      const ColumnPlaces& places = columns[column];
      std::vector<Bits> by_place(places.count * words, 0);
      for (std::size_t i = 0; i < count; ++i) {
        const char c = slot.candidates[i][letter_at];
        if (!is_letter(c)) continue;
        const std::uint8_t place = places.place_of[static_cast<std::size_t>(c - 'A')];
        if (place != ColumnPlaces::kNone) by_place[place * words + i / 64] |= Bits{1} << (i % 64);
      }
      Position& position = positions.emplace_back();
      position.column = column;
      if (places.count > kMostTabled) {
        tabled = false;
        position.places = bits.size();
        bits.insert(bits.end(), by_place.begin(), by_place.end());
        continue;
      }
      position.table = bits.size();
      bits.resize(bits.size() + (std::size_t{1} << places.count) * words, 0);
      Bits* table = bits.data() + position.table;
      for (std::size_t left = 1; left < (std::size_t{1} << places.count); ++left) {
        const auto lowest = static_cast<std::size_t>(std::countr_zero(left));
        const Bits* rest = table + (left & (left - 1)) * words;
        for (std::size_t w = 0; w < words; ++w) {
          table[left * words + w] = rest[w] | by_place[lowest * words + w];
        }
      }
    }
  }
};

// A depth-first search over the slots, the one with fewest fitting candidates first, taking each
// word's letters out of the column counts. The budget counts candidates as if each were tried on
// its own, in order, until the count of the slot with fewest so far is reached, so that what the
// search finds before the budget runs out does not hang on how it tests them.
class Search {
 public:
  Search(std::vector<Slot>& slots, std::vector<LetterCounts> counts, int cap, std::int64_t& budget)
      : slots_(slots),
        counts_(std::move(counts)),
        columns_(places_of(counts_)),
        cap_(cap),
        budget_(budget),
        chosen_(slots.size(), kNone) {
    for (const ColumnPlaces& column : columns_) left_.push_back((Bits{1} << column.count) - 1);
    for (const Slot& slot : slots_) {
      sets_.emplace_back(slot, columns_);
      widest_ = std::max(widest_, sets_.back().words);
    }
    fitting_.assign((slots_.size() + 1) * widest_, 0);
    scratch_.assign(2 * widest_, 0);
  }

  void run() { descend(slots_.size()); }
  int found() const { return found_; }
  bool stopped() const { return stopped_; }
  bool out_of_budget() const { return out_of_budget_; }
  const std::optional<std::vector<std::size_t>>& first_other() const { return first_other_; }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  void take(const Slot& slot, std::string_view word, int step) {
    for (std::size_t position : slot.letters) {
      const auto column = static_cast<std::size_t>(slot.columns[position]);
      const auto letter = static_cast<std::size_t>(word[position] - 'A');
      auto& count = counts_[column][letter];
      count = static_cast<std::uint8_t>(count + step);
      const Bits place = Bits{1} << columns_[column].place_of[letter];
      if (count == 0) left_[column] &= ~place;
      if (count == 1 && step > 0) left_[column] |= place;
    }
  }

  // The candidates of the slot that fit the letters left, into `fitting`.
  void fit(std::size_t s, Bits* fitting) {
    const CandidateSets& sets = sets_[s];
    const std::size_t words = sets.words;
    if (sets.never) {
      std::fill(fitting, fitting + words, 0);
      return;
    }
    if (words == 1 && sets.tabled) {  // the usual case, kept in a register
      Bits fit_all = sets.last_word;
      for (const CandidateSets::Position& position : sets.positions) {
        fit_all &= sets.bits[position.table + left_[position.column]];
      }
      fitting[0] = fit_all;
      return;
    }
    std::fill(fitting, fitting + words, ~Bits{0});
    fitting[words - 1] = sets.last_word;
    for (const CandidateSets::Position& position : sets.positions) {
      const Bits left = left_[position.column];
      if (position.table != CandidateSets::kNoTable) {
        const Bits* fit_here = sets.bits.data() + position.table + left * words;
        for (std::size_t w = 0; w < words; ++w) fitting[w] &= fit_here[w];
        continue;
      }
      Bits* fit_here = scratch_.data() + widest_;
      std::fill(fit_here, fit_here + words, 0);
      for (Bits places = left; places != 0; places &= places - 1) {
        const Bits* of_letter = sets.bits.data() + position.places +
                                static_cast<std::size_t>(std::countr_zero(places)) * words;
        for (std::size_t w = 0; w < words; ++w) fit_here[w] |= of_letter[w];
      }
      for (std::size_t w = 0; w < words; ++w) fitting[w] &= fit_here[w];
    }
  }

  // The open slot with fewest fitting candidates, its candidates into `best_fitting`; kNone
  // when one has none at all.
  std::size_t most_constrained(bool& dead_end, Bits* best_fitting) {
    std::size_t best = kNone;
    std::size_t best_count = kNone;
    Bits* fitting = scratch_.data();
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      if (chosen_[s] != kNone) continue;
      fit(s, fitting);
      const std::size_t words = sets_[s].words;
      const std::size_t count = count_bits(fitting, words);
      if (count >= best_count) {
        budget_ -= static_cast<std::int64_t>(place_of(fitting, best_count) + 1);
        continue;
      }
      budget_ -= static_cast<std::int64_t>(slots_[s].candidates.size());
      if (count == 0) {
        dead_end = true;
        return kNone;
      }
      best = s;
      best_count = count;
      std::copy_n(fitting, words, best_fitting);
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
    Bits* fitting = fitting_.data() + (slots_.size() - open) * widest_;
    bool dead_end = false;
    std::size_t s = most_constrained(dead_end, fitting);
    if (dead_end) return;
    Slot& slot = slots_[s];
    std::size_t tried = 0;
    for (std::size_t w = 0; w < sets_[s].words && !stopped_; ++w) {
      for (Bits bits = fitting[w]; bits != 0 && !stopped_; bits &= bits - 1) {
        const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        budget_ -= static_cast<std::int64_t>(i + 1 - tried);
        tried = i + 1;
        chosen_[s] = i;
        take(slot, slot.candidates[i], -1);
        descend(open - 1);
        take(slot, slot.candidates[i], +1);
        chosen_[s] = kNone;
      }
    }
    if (!stopped_) budget_ -= static_cast<std::int64_t>(slot.candidates.size() - tried);
  }

  std::vector<Slot>& slots_;
  std::vector<LetterCounts> counts_;
  std::vector<ColumnPlaces> columns_;
  std::vector<Bits> left_;  // for each column, the places of the letters it still has
  int cap_;
  std::int64_t& budget_;
  std::vector<std::size_t> chosen_;
  std::vector<CandidateSets> sets_;
  std::size_t widest_ = 1;
  std::vector<Bits> fitting_;  // for each depth, the chosen slot's fitting candidates
  std::vector<Bits> scratch_;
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

}  // namespace olvarine::cli
