#include "readings/word_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "platform/byte_vectors.h"
#include "platform/regular_file.h"

namespace olvarine::readings {
namespace {

// Longer words cannot stand in a row of the board, which is at most 30 columns wide.
constexpr std::size_t kLongestWord = 30;
// A word's first characters are each one of 27 symbols: the apostrophe, then A to Z, which is
// their order in a sort.
constexpr std::size_t kSymbols = 27;
// A group holds the words of one length and first two symbols; a one-letter word's second symbol
// is taken as the apostrophe's.
constexpr std::size_t kGroups = (kLongestWord + 1) * kSymbols * kSymbols;
// Of a longer text, only the whole lines up to here are read.
constexpr std::size_t kLongestText = std::size_t{1} << 27;

using Bits = std::uint64_t;

constexpr std::array<std::uint8_t, 256> symbols_of(char letter_a) {
  std::array<std::uint8_t, 256> symbols{};
  symbols.fill(kSymbols);
  symbols['\''] = 0;
  for (int c = 0; c < 26; ++c)
    symbols[static_cast<std::size_t>(letter_a + c)] = static_cast<std::uint8_t>(c + 1);
  return symbols;
}

// The symbol of each byte, kSymbols for anything but an apostrophe or a letter: of a word asked
// for, in upper case, and of a word of the text, in lower case.
constexpr std::array<std::uint8_t, 256> kSymbolOf = symbols_of('A');
constexpr std::array<std::uint8_t, 256> kSymbolInText = symbols_of('a');

std::uint32_t symbol_of(char c) { return kSymbolOf[static_cast<unsigned char>(c)]; }
std::uint32_t symbol_in_text(char c) { return kSymbolInText[static_cast<unsigned char>(c)]; }

std::size_t group_of(std::size_t length, std::uint32_t first, std::uint32_t second) {
  return (length * kSymbols + first) * kSymbols + second;
}

std::size_t length_of_group(std::size_t group) { return group / (kSymbols * kSymbols); }

using Chars = platform::Bytes16;

Bits bits_of(Chars chars) { return platform::high_bits(chars); }

// Sixty-four bytes of the text, one bit a byte: where lines end, and what no word can hold
// (anything but lower-case letters and apostrophes, and carriage returns where the text has
// them: one before a line's end is dropped, which each line is looked at for).
struct Block {
  Bits ends = 0;
  Bits others = 0;
};

// Where returns are not allowed, each byte's match with a carriage return is gathered into
// `returns`, so that the same pass tells whether the text has one.
template <bool kReturnsAllowed>
Block map_block(const char* at, Chars& returns) {
  Block block;
  for (unsigned quarter = 0; quarter < 4; ++quarter) {
    Chars chars;
    std::memcpy(&chars, at + 16 * quarter, sizeof chars);
    Chars allowed = (chars >= 'a') & (chars <= 'z');
    allowed |= chars == '\'';
    if constexpr (kReturnsAllowed) {
      allowed |= chars == '\r';
    } else {
      returns |= chars == '\r';
    }
    block.ends |= bits_of(chars == '\n') << (16 * quarter);
    block.others |= bits_of(~allowed) << (16 * quarter);
  }
  return block;
}

// The same for the last bytes of the text, fewer than 64, after which a line ends.
Block map_block(const char* at, std::size_t size, bool returns_allowed) {
  Block block;
  for (std::size_t i = 0; i < size; ++i) {
    const Bits bit = Bits{1} << i;
    if (at[i] == '\n') block.ends |= bit;
    const bool allowed =
        (at[i] >= 'a' && at[i] <= 'z') || at[i] == '\'' || (returns_allowed && at[i] == '\r');
    if (!allowed) block.others |= bit;
  }
  block.ends |= Bits{1} << size;
  return block;
}

// A line of lower-case letters and apostrophes is a word when it has a letter; of one letter,
// only A and I are.
[[gnu::always_inline]] inline bool is_word(const char* line, std::size_t length) {
  if (length == 1) return line[0] == 'a' || line[0] == 'i';
  return line[0] != '\'' || std::any_of(line + 1, line + length, [](char c) { return c != '\''; });
}

// The words of a text in the text's order, each as its group, and how many bytes each group
// takes; made before the text is looked at, since the look may be cut short. Most words follow
// the one before on the next line: a word is then one 16-bit unit, its group and a zero bit. A
// word after lines that are not words has the bit set and two more units, how far it starts past
// the next line. So little memory is touched, as each new page costs more than the work on it.
struct FoundWords {
  // The most units a text of this size can take: a word has a character and a line's end, but
  // for the last.
  static std::size_t most_units(std::size_t size) { return 3 * (size / 2 + 1); }

  explicit FoundWords(std::size_t size)
      : units(std::make_unique_for_overwrite<std::uint16_t[]>(most_units(size))),
        group_bytes(kGroups, 0) {}

  std::unique_ptr<std::uint16_t[]> units;
  std::size_t unit_count = 0;
  std::vector<std::uint32_t> group_bytes;
};
static_assert(kGroups <= 0x8000, "a group and a bit fit 16 bits");

// Finds the words of the text block by block, noting each one's place and group.
template <bool kReturnsAllowed>
class WordFinder {
 public:
  WordFinder(const char* text, FoundWords& found)
      : text_(text), units_(found.units.get()), group_bytes_(found.group_bytes.data()) {}

  // How many units its words take.
  std::size_t unit_count() const { return unit_count_; }

  void take(const Block& block, std::size_t base) {
    // A line with a byte that no word has: a carry from each such byte runs up through the rest
    // of the line to its end, or past the block into the next one.
    const Bits inside = ~block.ends;
    Bits reached = 0;
    bool carried = __builtin_add_overflow(inside, block.others & inside, &reached);
    carried |= __builtin_add_overflow(reached, Bits{others_}, &reached);
    const char* text = text_;
    std::size_t start = start_;
    // Kept here, where the stores of what is found cannot reach them.
    std::size_t count = unit_count_;
    std::size_t next_line = next_line_;
    for (Bits plain = block.ends & ~reached; plain != 0; plain &= plain - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(plain));
      const Bits ends_before = block.ends & ((Bits{1} << at) - 1);
      if (ends_before != 0)
        start = base + 64 - static_cast<std::size_t>(std::countl_zero(ends_before));
      std::size_t length = base + at - start;
      if (kReturnsAllowed && !without_return(text + start, length)) continue;
      if (length - 1 >= kLongestWord || !is_word(text + start, length)) continue;
      const std::uint32_t second = length > 1 ? symbol_in_text(text[start + 1]) : 0;
      const std::size_t group = group_of(length, symbol_in_text(text[start]), second);
      const std::size_t past = start - next_line;
      units_[count++] = static_cast<std::uint16_t>(group << 1 | (past != 0));
      if (past != 0) {
        units_[count++] = static_cast<std::uint16_t>(past);
        units_[count++] = static_cast<std::uint16_t>(past >> 16);
      }
      next_line = start + length + 1;
      group_bytes_[group] += static_cast<std::uint32_t>(length);
    }
    unit_count_ = count;
    next_line_ = next_line;
    if (block.ends != 0) {
      start_ = base + 64 - static_cast<std::size_t>(std::countl_zero(block.ends));
    }
    others_ = carried;
  }

 private:
  // Drops a carriage return that ends the line; false when another stays in it.
  static bool without_return(const char* line, std::size_t& length) {
    if (length > 0 && line[length - 1] == '\r') --length;
    return std::memchr(line, '\r', length) == nullptr;
  }

  const char* text_;
  std::uint16_t* units_;
  std::uint32_t* group_bytes_;
  std::size_t unit_count_ = 0;
  std::size_t next_line_ = 0;  // where the line after the last word found starts
  std::size_t start_ = 0;      // of the line being read
  bool others_ = false;        // whether it has had a byte no word has, in the blocks before
};

// One pass over the text, 64 bytes at a time, finds its lines and the words among them. Made
// without returns allowed, it says whether the text has a carriage return after all, and what it
// found then does not count.
template <bool kReturnsAllowed>
bool find_words(const char* text, std::size_t size, FoundWords& found) {
  WordFinder<kReturnsAllowed> finder(text, found);
  Chars returns{};
  std::size_t base = 0;
  for (; base + 64 <= size; base += 64) {
    finder.take(map_block<kReturnsAllowed>(text + base, returns), base);
  }
  const std::size_t rest = size - base;
  if (!kReturnsAllowed && (bits_of(returns) != 0 || std::memchr(text + base, '\r', rest))) {
    return false;
  }
  finder.take(map_block(text + base, rest, kReturnsAllowed), base);
  found.unit_count = finder.unit_count();
  return true;
}

// Most lists have no carriage return, and their lines need not be looked at one by one for one;
// a text that has one is read again, every count started afresh.
void find_words(const char* text, std::size_t size, FoundWords& found) {
  if (find_words<false>(text, size, found)) return;
  std::fill(found.group_bytes.begin(), found.group_bytes.end(), 0);
  find_words<true>(text, size, found);
}

// A lower-case letter's bit 6 is set, an apostrophe's is not; bit 5 then makes the case.
char upper_case(char c) { return static_cast<char>(c ^ ((c & 0x40) >> 1)); }

// Sixteen bytes copied in upper case: of the words' characters, the letters are those above '@'.
void copy_upper_case(const char* from, char* to) {
  Chars chars;
  std::memcpy(&chars, from, sizeof chars);
  chars ^= (chars > '@') & 0x20;
  std::memcpy(to, &chars, sizeof chars);
}

// Copies each word found into its place in its group, in upper case. The words of a group are
// placed one after the other, so most are copied sixteen bytes at a time: what is copied past a
// word's end lands where the next word of its group goes.
void place_words(const char* text, std::size_t size, const FoundWords& found,
                 const std::uint32_t* group_starts, std::uint32_t* next, char* words) {
  const std::uint16_t* units = found.units.get();
  std::size_t from = 0;
  for (std::size_t u = 0; u < found.unit_count;) {
    const std::size_t unit = units[u++];
    if ((unit & 1) != 0) {
      from += units[u] | std::size_t{units[u + 1]} << 16;
      u += 2;
    }
    const std::size_t group = unit >> 1;
    const std::size_t length = length_of_group(group);
    const std::size_t to = next[group];
    next[group] += static_cast<std::uint32_t>(length);
    const std::size_t copied = length > 16 ? 32 : 16;
    if (from + copied <= size && to + copied <= group_starts[group + 1]) {
      copy_upper_case(text + from, words + to);
      if (length > 16) copy_upper_case(text + from + 16, words + to + 16);
    } else {
      for (std::size_t c = 0; c < length; ++c) words[to + c] = upper_case(text[from + c]);
    }
    from += length + 1;
  }
}

// What indexing a text needs from start to end, for a run that may be cut short.
struct Indexing {
  const char* text;
  std::size_t size;
  FoundWords* found;
  const std::uint32_t* group_starts;
  std::uint32_t* next;
  char* words;
};

}  // namespace

// The words of the text found, then each copied into its group's place.
std::optional<WordList> WordList::indexed(const char* text, std::size_t size,
                                          bool (*look)(void (*read)(void*), void* context)) {
  FoundWords found(size);
  Indexing indexing{text, size, &found, nullptr, nullptr, nullptr};
  const auto find = [](void* context) {
    auto& at = *static_cast<Indexing*>(context);
    find_words(at.text, at.size, *at.found);
  };
  if (!look(find, &indexing)) return std::nullopt;
  WordList list;
  list.group_starts_.resize(kGroups + 1);
  std::uint32_t total = 0;
  for (std::size_t group = 0; group < kGroups; ++group) {
    list.group_starts_[group] = total;
    total += found.group_bytes[group];
  }
  list.group_starts_[kGroups] = total;
  list.words_ = std::make_unique_for_overwrite<char[]>(total);
  // Where the next word of each group goes, at first where the group starts.
  std::copy(list.group_starts_.begin(), list.group_starts_.end() - 1, found.group_bytes.begin());
  indexing.group_starts = list.group_starts_.data();
  indexing.next = found.group_bytes.data();
  indexing.words = list.words_.get();
  const auto place = [](void* context) {
    auto& at = *static_cast<Indexing*>(context);
    place_words(at.text, at.size, *at.found, at.group_starts, at.next, at.words);
  };
  if (!look(place, &indexing)) return std::nullopt;
  return list;
}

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
  // Read where the file lies, through a mapping, as far as it went when it was told: a file cut
  // short meanwhile is read again, as any file whose mapping fails.
  if (told > 0) {
    const platform::FileMapping mapping = file.map(static_cast<std::size_t>(told));
    if (mapping.mapped()) {
      std::optional<WordList> list =
          indexed(mapping.data(), mapping.size(), platform::read_unless_cut_short);
      if (list) return list;
    }
  }
  // Otherwise into memory: at first as much as the file says it holds and one byte more, to see
  // its end, then in blocks; a file that grows while it is read is stopped at the bound too.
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
  return from_text(text);
}

WordList WordList::from_text(std::string_view text) {
  if (text.size() > kLongestText) {  // its whole lines up to there
    text = text.substr(0, text.rfind('\n', kLongestText - 1) + 1);
  }
  const auto run_whole = [](void (*read)(void*), void* context) {
    read(context);
    return true;
  };
  return *indexed(text.data(), text.size(), run_whole);
}

WordRange WordList::words_beginning_with(std::size_t length, std::string_view beginning) const {
  if (length == 0 || length > kLongestWord || beginning.empty() || beginning.size() > 2 ||
      beginning.size() > length || symbol_of(beginning[0]) == kSymbols ||
      symbol_of(beginning.back()) == kSymbols || group_starts_.empty()) {
    return {};
  }
  const std::size_t first = symbol_of(beginning[0]);
  const std::size_t from =
      group_of(length, first, beginning.size() == 2 ? symbol_of(beginning[1]) : 0);
  const std::size_t to = beginning.size() == 2 ? from + 1 : group_of(length, first + 1, 0);
  return {words_.get() + group_starts_[from], words_.get() + group_starts_[to], length};
}

bool WordList::contains(std::string_view word) const {
  for (std::string_view listed : words_beginning_with(word.size(), word.substr(0, 2))) {
    if (listed == word) return true;
  }
  return false;
}

std::size_t WordList::size() const {
  std::size_t count = 0;
  for (std::size_t group = 0; group < kGroups; ++group) {
    const std::size_t length = length_of_group(group);
    if (length == 0) continue;
    std::vector<std::string_view> words;
    for (std::uint32_t at = group_starts_[group]; at < group_starts_[group + 1]; at += length) {
      words.emplace_back(words_.get() + at, length);
    }
    std::sort(words.begin(), words.end());
    count += static_cast<std::size_t>(std::unique(words.begin(), words.end()) - words.begin());
  }
  return count;
}

}  // namespace olvarine::readings
