#include "readings/readings_search.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace olvarine::readings {
namespace {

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
    positions.reserve(slot.letters.size());
    std::size_t all_bits = 0;
    for (std::size_t letter_at : slot.letters) {
      const auto column = static_cast<std::size_t>(slot.columns[letter_at]);
      if (column >= columns.size()) continue;
      const std::size_t places = columns[column].count;
      all_bits += (places > kMostTabled ? places : std::size_t{1} << places) * words;
    }
    bits.reserve(all_bits);
    // The candidates of each letter place of one position, kept from one position to the next.
    std::vector<Bits> by_place;
    for (std::size_t letter_at : slot.letters) {
      const auto column = static_cast<std::size_t>(slot.columns[letter_at]);
      if (column >= columns.size()) {
        never = true;
        continue;
      }
      const ColumnPlaces& places = columns[column];
      by_place.assign(places.count * words, 0);
      for (std::size_t i = 0; i < count; ++i) {
        const auto letter = static_cast<std::size_t>(slot.candidates[i][letter_at] - 'A');
        if (letter >= 26) continue;
        const std::uint8_t place = places.place_of[letter];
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
  Search(const std::vector<Slot>& slots, std::vector<LetterCounts> counts, int cap,
         std::int64_t& budget)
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
    LetterCounts* counts = counts_.data();
    Bits* left = left_.data();
    const ColumnPlaces* columns = columns_.data();
    for (std::size_t position : slot.letters) {
      const auto column = static_cast<std::size_t>(slot.columns[position]);
      const auto letter = static_cast<std::size_t>(word[position] - 'A');
      auto& count = counts[column][letter];
      count = static_cast<std::uint8_t>(count + step);
      const Bits place = Bits{1} << columns[column].place_of[letter];
      if (count == 0) left[column] &= ~place;
      if (count == 1 && step > 0) left[column] |= place;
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
      const Bits* tables = sets.bits.data();
      const Bits* left = left_.data();
      Bits fit_all = sets.last_word;
      for (const CandidateSets::Position& position : sets.positions) {
        fit_all &= tables[position.table + left[position.column]];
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
    const std::size_t* chosen = chosen_.data();
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      if (chosen[s] != kNone) continue;
      fit(s, fitting);
      const std::size_t words = sets_[s].words;
      const std::size_t count = count_bits(fitting, words);
      if (count >= best_count) {
        // The tries end at the candidate that reaches the best count so far.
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
      for (std::size_t w = 0; w < words; ++w) best_fitting[w] = fitting[w];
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
    const Slot& slot = slots_[s];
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

  const std::vector<Slot>& slots_;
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

}  // namespace

SlotSearch search_slots(const std::vector<Slot>& slots, const std::vector<LetterCounts>& counts,
                        int cap, std::int64_t& budget) {
  Search search(slots, counts, cap, budget);
  search.run();
  return {search.found(), search.stopped(), search.out_of_budget(), search.first_other()};
}

}  // namespace olvarine::readings
