#include "cli/word_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

namespace olvarine::cli {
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

std::uint32_t symbol_of(char c) {
  if (c == '\'') return 0;
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A') + 1;
  return kSymbols;
}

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
typedef signed char Chars __attribute__((vector_size(16)));

Bits bits_of(Chars chars) {
  Bits halves[2];
  std::memcpy(halves, &chars, sizeof halves);
  return gathered(halves[0]) | gathered(halves[1]) << 8;
}

// Sixty-four bytes of the text, one bit a byte: where lines end, and what cannot be part of a
// word (anything but lower-case letters and apostrophes).
struct Block {
  Bits ends = 0;
  Bits others = 0;
};

// Maps a whole block and turns its lower-case letters to upper case.
Block upper_case_and_map(char* at) {
  Block block;
  for (unsigned part = 0; part < 4; ++part) {
    Chars chars;
    std::memcpy(&chars, at + 16 * part, sizeof chars);
    const Chars lower = (chars > 'a' - 1) & (chars < 'z' + 1);
    block.ends |= bits_of(chars == '\n') << (16 * part);
    block.others |= bits_of(~(lower | (chars == '\''))) << (16 * part);
    chars -= lower & ('a' - 'A');
    std::memcpy(at + 16 * part, &chars, sizeof chars);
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

// A carriage return before a line's end is no part of the line: such lines are made plain ends.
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

// Finds the words of the text, block by block, and puts each word's place in its group.
class WordFinder {
 public:
  WordFinder(char* text, std::vector<std::vector<std::uint32_t>>& groups)
      : text_(text), groups_(groups) {}

  void take(const Block& block, std::size_t base) {
    for (Bits ends = block.ends; ends != 0; ends &= ends - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(ends));
      const std::size_t end = base + at;
      const unsigned from = start_ > base ? static_cast<unsigned>(start_ - base) : 0;
      const Bits in_line = ((Bits{1} << at) - 1) & ~((Bits{1} << from) - 1);
      const std::size_t length = end - start_;
      if (!others_ && (block.others & in_line) == 0 && length - 1 < kLongestWord &&
          is_word(text_ + start_, length)) {
        const std::uint32_t second = length > 1 ? symbol_of(text_[start_ + 1]) : 0;
        groups_[group_of(length, text_[start_])].push_back(static_cast<std::uint32_t>(start_) |
                                                           second << WordRange::kPlaceBits);
      }
      start_ = end + 1;
      others_ = false;
    }
    const std::size_t from = start_ > base ? start_ - base : 0;
    if (from < 64) others_ = others_ || (block.others >> from) != 0;
  }

 private:
  char* text_;
  std::vector<std::vector<std::uint32_t>>& groups_;
  std::size_t start_ = 0;  // of the line being read
  bool others_ = false;    // whether the line has had a byte no word has, in blocks before
};

// Puts a group's words in the order of their second characters, keeping the text's order among
// those with the same; in a sorted list they nearly are already.
void order_by_second(std::vector<std::uint32_t>& group) {
  if (std::is_sorted(group.begin(), group.end(), [](std::uint32_t a, std::uint32_t b) {
        return a >> WordRange::kPlaceBits < b >> WordRange::kPlaceBits;
      })) {
    return;
  }
  std::stable_sort(group.begin(), group.end(), [](std::uint32_t a, std::uint32_t b) {
    return a >> WordRange::kPlaceBits < b >> WordRange::kPlaceBits;
  });
}

}  // namespace

std::optional<WordList> WordList::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the word list " + path;
    return std::nullopt;
  }
  // In large blocks, straight into the text that the list keeps.
  std::string text;
  for (std::size_t size = 0; in;) {
    const std::size_t block = std::max<std::size_t>(size, std::size_t{1} << 20);
    text.resize(size + block);
    in.read(text.data() + size, static_cast<std::streamsize>(block));
    size += static_cast<std::size_t>(in.gcount());
    text.resize(size);
  }
  if (in.bad()) {
    error = "cannot read the word list " + path;
    return std::nullopt;
  }
  return from_text(std::move(text));
}

// One pass over the text, 64 bytes at a time, turns its words to upper case, finds its lines and
// puts the words among them in their groups.
WordList WordList::from_text(std::string text) {
  WordList list;
  list.text_ = std::move(text);
  if (list.text_.size() > kLongestText) list.text_.resize(kLongestText);
  drop_carriage_returns(list.text_);
  list.groups_.resize(kGroups);
  char* chars = list.text_.data();
  const std::size_t size = list.text_.size();
  WordFinder finder(chars, list.groups_);
  std::size_t base = 0;
  for (; base + 64 <= size; base += 64) finder.take(upper_case_and_map(chars + base), base);
  finder.take(upper_case_and_map(chars + base, size - base), base);
  for (std::vector<std::uint32_t>& group : list.groups_) order_by_second(group);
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

}  // namespace olvarine::cli
