#include "readings/word_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "platform/regular_file.h"

namespace olvarine::readings {
namespace {

// Longer words cannot stand in a row of the board, which is at most 30 columns wide.
constexpr std::size_t kLongestWord = 30;
// A word's first characters are each one of 27 symbols: the apostrophe, then A to Z, which is
// their order in a sort.
constexpr std::size_t kSymbols = 27;
constexpr std::size_t kGroups = (kLongestWord + 1) * kSymbols;
constexpr std::size_t kLongestText = WordRange::kPlace;

using Bits = std::uint64_t;
constexpr Bits kHigh = 0x8080808080808080;

// The symbol of each byte: kSymbols for anything but an apostrophe or an upper-case letter.
constexpr std::array<std::uint8_t, 256> kSymbolOf = [] {
  std::array<std::uint8_t, 256> symbols{};
  symbols.fill(kSymbols);
  symbols['\''] = 0;
  for (int c = 'A'; c <= 'Z'; ++c)
    symbols[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 1);
  return symbols;
}();

std::uint32_t symbol_of(char c) { return kSymbolOf[static_cast<unsigned char>(c)]; }

std::size_t group_of(std::size_t length, char first) {
  return length * kSymbols + symbol_of(first);
}

// The high bits of eight bytes as eight bits, the first byte's lowest.
Bits gathered(Bits bytes) {
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  return ((bytes & kHigh) >> 7) * 0x0102040810204080 >> 56;
}

// Sixteen bytes at a time, which the compiler keeps in one vector register where the processor
// has them.
using Chars [[gnu::vector_size(16)]] = signed char;

Bits bits_of(Chars chars) {
  Bits halves[2];
  std::memcpy(halves, &chars, sizeof halves);
  return gathered(halves[0]) | gathered(halves[1]) << 8;
}

// Sixty-four bytes of the text, one bit a byte: where lines end, and what no word can hold
// (anything but lower-case letters and apostrophes).
struct Block {
  Bits ends = 0;
  Bits others = 0;
};

// Maps a whole block and turns its lower-case letters to upper case.
Block upper_case_and_map(char* at) {
  Block block;
  for (unsigned quarter = 0; quarter < 4; ++quarter) {
    Chars chars;
    std::memcpy(&chars, at + 16 * quarter, sizeof chars);
    const Chars lower = (chars > 'a' - 1) & (chars < 'z' + 1);
    block.ends |= bits_of(chars == '\n') << (16 * quarter);
    block.others |= bits_of(~(lower | (chars == '\''))) << (16 * quarter);
    chars -= lower & ('a' - 'A');
    std::memcpy(at + 16 * quarter, &chars, sizeof chars);
  }
  return block;
}

// The same for the last bytes of the text, fewer than 64, after which a line ends.
Block upper_case_and_map(char* at, std::size_t size) {
  Block block;
  for (std::size_t i = 0; i < size; ++i) {
    const Bits bit = Bits{1} << i;
    if (at[i] == '\n') block.ends |= bit;
    if (at[i] >= 'a' && at[i] <= 'z') {
      at[i] = static_cast<char>(at[i] - 'a' + 'A');
    } else if (at[i] != '\'') {
      block.others |= bit;
    }
  }
  block.ends |= Bits{1} << size;
  return block;
}

// A carriage return before a line's end does not belong to the line: it is dropped.
void drop_carriage_returns(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool before_end = i + 1 == text.size() || text[i + 1] == '\n';
    if (text[i] != '\r' || !before_end) text[kept++] = text[i];
  }
  text.resize(kept);
}

// A line of lower-case letters and apostrophes (in upper case by now) is a word when it has a
// letter; of one letter, only A and I are.
bool is_word(const char* line, std::size_t length) {
  if (length == 1) return line[0] == 'A' || line[0] == 'I';
  return line[0] != '\'' || std::any_of(line + 1, line + length, [](char c) { return c != '\''; });
}

// Finds the words of the text, block by block, and puts each word's place in its group, in the
// order of the second characters where the text has them so (as a sorted list has, nearly).
class WordFinder {
 public:
  WordFinder(const char* text, std::vector<std::vector<std::uint32_t>>& groups)
      : text_(text), groups_(groups), out_of_order_(groups.size(), false) {}

  void take(const Block& block, std::size_t base) {
    // A line with a byte that no word has: a carry from each such byte runs up through the rest
    // of the line to its end, or past the block into the next one.
    const Bits inside = ~block.ends;
    Bits reached = 0;
    bool carried = __builtin_add_overflow(inside, block.others & inside, &reached);
    carried |= __builtin_add_overflow(reached, Bits{others_}, &reached);
    const char* text = text_;
    std::size_t start = start_;
    for (Bits plain = block.ends & ~reached; plain != 0; plain &= plain - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(plain));
      const Bits ends_before = block.ends & ((Bits{1} << at) - 1);
      if (ends_before != 0)
        start = base + 64 - static_cast<std::size_t>(std::countl_zero(ends_before));
      const std::size_t length = base + at - start;
      if (length - 1 >= kLongestWord || !is_word(text + start, length)) continue;
      const std::uint32_t second = length > 1 ? symbol_of(text[start + 1]) : 0;
      const std::size_t group = group_of(length, text[start]);
      std::vector<std::uint32_t>& words = groups_[group];
      if (!words.empty() && words.back() >> WordRange::kPlaceBits > second) {
        out_of_order_[group] = true;
      }
      words.push_back(static_cast<std::uint32_t>(start) | second << WordRange::kPlaceBits);
    }
    if (block.ends != 0) {
      start_ = base + 64 - static_cast<std::size_t>(std::countl_zero(block.ends));
    }
    others_ = carried;
  }

  // Puts the groups found out of order in order, keeping the text's order among the words of
  // the same second character.
  void put_in_order() {
    for (std::size_t group = 0; group < groups_.size(); ++group) {
      if (!out_of_order_[group]) continue;
      std::stable_sort(groups_[group].begin(), groups_[group].end(),
                       [](std::uint32_t a, std::uint32_t b) {
                         return a >> WordRange::kPlaceBits < b >> WordRange::kPlaceBits;
                       });
    }
  }

 private:
  const char* text_;
  std::vector<std::vector<std::uint32_t>>& groups_;
  std::vector<bool> out_of_order_;
  std::size_t start_ = 0;  // of the line being read
  bool others_ = false;    // whether it has had a byte no word has, in the blocks before
};

}  // namespace

std::optional<WordList> WordList::load(const std::string& path, std::string& error) {
  platform::FileReader file(path);
  if (!file.is_open()) {
    error = path + ": " + platform::describe_open_failure(file.error_number(), "a word list");
    return std::nullopt;
  }
  const auto too_large = [&](std::int64_t size) {
    error = path + ": " + std::to_string(size) +
            " bytes or more, larger than a word list may be (" +
            std::to_string(kMostWordListBytes / (1024 * 1024)) + " MiB)";
    return std::nullopt;
  };
  const std::int64_t told = file.size();
  if (told > kMostWordListBytes) return too_large(told);
  // Straight into the text that the list keeps: at first as much as the file says it holds and
  // one byte more, to see its end, then in blocks; a file that grows while it is read is stopped
  // at the bound too.
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  std::size_t block = told >= 0 ? static_cast<std::size_t>(told) + 1 : kBlock;
  std::string text;
  for (std::size_t size = 0;; block = kBlock) {
    text.resize(size + block);
    const std::size_t got = file.read(std::span<char>(text.data() + size, block));
    size += got;
    text.resize(size);
    if (file.failed()) {
      error = path + ": " + std::strerror(file.error_number());
      return std::nullopt;
    }
    if (size > static_cast<std::size_t>(kMostWordListBytes)) {
      return too_large(static_cast<std::int64_t>(size));
    }
    if (got < block) break;
  }
  return from_text(std::move(text));
}

// One pass over the text, 64 bytes at a time, turns its words to upper case, finds its lines and
// puts the words among them in their groups.
WordList WordList::from_text(std::string text) {
  WordList list;
  list.text_ = std::move(text);
  if (list.text_.size() > kLongestText) {  // its whole lines up to there
    list.text_.resize(list.text_.rfind('\n', kLongestText - 1) + 1);
  }
  drop_carriage_returns(list.text_);
  list.groups_.resize(kGroups);
  char* chars = list.text_.data();
  const std::size_t size = list.text_.size();
  WordFinder finder(chars, list.groups_);
  std::size_t base = 0;
  for (; base + 64 <= size; base += 64) finder.take(upper_case_and_map(chars + base), base);
  finder.take(upper_case_and_map(chars + base, size - base), base);
  finder.put_in_order();
  return list;
}

WordRange WordList::words_beginning_with(std::size_t length, std::string_view beginning) const {
  if (length == 0 || length > kLongestWord || beginning.empty() || beginning.size() > 2 ||
      beginning.size() > length || symbol_of(beginning[0]) == kSymbols ||
      symbol_of(beginning.back()) == kSymbols) {
    return {};
  }
  const std::vector<std::uint32_t>& group = groups_[group_of(length, beginning[0])];
  const std::uint32_t* first = group.data();
  const std::uint32_t* last = group.data() + group.size();
  if (beginning.size() == 2) {
    const std::uint32_t second = symbol_of(beginning[1]);
    const auto by_second = [](std::uint32_t place, std::uint32_t symbol) {
      return place >> WordRange::kPlaceBits < symbol;
    };
    first = std::lower_bound(first, last, second, by_second);
    last = std::lower_bound(first, last, second + 1, by_second);
  }
  return {text_.data(), first, last, length};
}

bool WordList::contains(std::string_view word) const {
  for (std::string_view listed : words_beginning_with(word.size(), word.substr(0, 2))) {
    if (listed == word) return true;
  }
  return false;
}

std::size_t WordList::size() const {
  std::size_t count = 0;
  for (std::size_t length = 1; length <= kLongestWord; ++length) {
    for (std::size_t first = 0; first < kSymbols; ++first) {
      const std::vector<std::uint32_t>& group = groups_[length * kSymbols + first];
      std::vector<std::string_view> words;
      for (std::uint32_t place : group) {
        words.emplace_back(text_.data() + (place & WordRange::kPlace), length);
      }
      std::sort(words.begin(), words.end());
      count += static_cast<std::size_t>(std::unique(words.begin(), words.end()) - words.begin());
    }
  }
  return count;
}

}  // namespace olvarine::readings
