/*
 * Turns the lines of a quotation list into puzzles and errors while holding just the block being
 * read. Blocks does the work: a field line opens a block if none is open, its key is looked up,
 * its value is checked character by character and then stored, and a blank line or finish() closes
 * the block and hands the puzzle on. QuotationListReader forwards its calls to Blocks, and
 * read_quotation_list drives that reader over a text in memory. Lines must be given in order with
 * finish() last, or the last block is not handed on.
 */
#include "formats/quotation_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "formats/line_reader.h"
#include "layout/puzzle_building.h"
#include "strings/string_operations.h"

namespace olvarine::formats {
namespace {

constexpr std::string_view kAcceptedCharacters =
    "the accepted characters are A to Z, a to z, space and ! ' - . ?";
constexpr std::string_view kKeys =
    "the keys are author, quotation, description, phrase and completion";
constexpr std::size_t kAuthorCapacity = 25;

// The order must match kKeyNames: a key's value is its index into seen_, and block_has_author_only
// takes index 0 to be the author.
enum class Key { kAuthor, kQuotation, kDescription, kPhrase, kCompletion };

struct KeyName {
  std::string_view name;
  Key key;
  std::size_t capacity;  // characters the field holds (the quotation's two lines are checked apart)
};

// The size of this table is also the size of seen_, so a new Key needs an entry here.
constexpr std::array<KeyName, 5> kKeyNames = {{
    {"author", Key::kAuthor, kAuthorCapacity},
    {"quotation", Key::kQuotation, 2 * layout::kLineFieldWidth + 1},
    {"description", Key::kDescription, layout::kLineFieldWidth},
    {"phrase", Key::kPhrase, layout::kPhraseFieldWidth},
    {"completion", Key::kCompletion, layout::kLineFieldWidth},
}};

// The characters the editor's fields take; letters of either case.
bool is_accepted(char32_t c) {
  return c == ' ' || c == '!' || c == '\'' || c == '-' || c == '.' || c == '?' ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The next character of UTF-8 text at i (advanced past it); nothing for a byte that does not
// begin a well-formed sequence (i is then advanced by one).
std::optional<char32_t> next_character(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  std::uint8_t first = byte(i);
  // The leading bits of the first byte give the length: below 0x80 one byte, 110 two, 1110 three,
  // 11110 four. Anything else, such as a stray continuation byte, gives 0.
  std::size_t length = first < 0x80         ? 1
                       : (first >> 5) == 6  ? 2
                       : (first >> 4) == 14 ? 3
                       : (first >> 3) == 30 ? 4
                                            : 0;
  // A sequence cut off by the end of the text is refused here, before its missing bytes would be
  // read.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  // The mask keeps the payload bits of the first byte, and each further byte adds six more. For C3
  // A9 the length is 2, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
  char32_t c = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

// raw is the slice that next_character stepped over, so it holds at least one byte, and exactly
// one when c is empty.
std::string describe_character(std::optional<char32_t> c, std::string_view raw) {
  char code[16];
  if (!c) {
    std::snprintf(code, sizeof code, "0x%02X",
                  static_cast<unsigned>(static_cast<std::uint8_t>(raw.front())));
    return std::string("the byte ") + code + ", which is not UTF-8,";
  }
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
  if (*c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) return code;  // controls: the code alone
  return "'" + std::string(raw) + "' (" + code + ")";
}

// A key as the error shows it: no more of it than a key could be, since the line may hold anything.
std::string shown_key(std::string_view name) {
  constexpr std::size_t kLongestShown = 24;
  if (name.size() <= kLongestShown) return std::string(name);
  std::size_t cut = kLongestShown;
  // Not inside a character of UTF-8.
  while (cut > 0 && (static_cast<std::uint8_t>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "...";
}

}  // namespace

// The state falls into two groups. in_block_, block_has_error_, block_line_, seen_ and puzzle_
// concern the open block, while author_, puzzle_count_, author_seen_ and puzzle_seen_ last for the
// whole list and are left alone by end_block.
class QuotationListReader::Blocks {
 public:
  Blocks(PuzzleFound puzzle_found, ErrorFound error_found)
      : puzzle_found_(std::move(puzzle_found)), error_found_(std::move(error_found)) {}

  const std::string& author() const { return author_; }
  int puzzle_count() const { return puzzle_count_; }

  void read_line(int number, std::string_view line) {
    // This comes before the blank test, so that an empty line of a file with CRLF line ends still
    // ends the block.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A byte order mark left in place would become part of the first key and make it unknown.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return end_block();
    // A comment line returns without ending the block, so it may stand between two fields of one
    // puzzle.
    if (line[first] == '#') return;
    read_field(number, line);
  }

  void refuse_long_line(int number) {
    // Its text is not shown, nor kept: it may be anything, of any length.
    error(number, "a line longer than " + std::to_string(kLongestLine) +
                      " bytes, not read; a line holds one key and its value");
  }

  // Without an open block this hands nothing on, so several blank lines in a row, or finish()
  // after a blank line, do no harm. puzzle_ is cleared after the hand-over, so that a field absent
  // from the next block does not show this block's text.
  void end_block() {
    if (in_block_ && !block_has_author_only()) finish_puzzle();
    in_block_ = false;
    block_has_error_ = false;
    seen_ = {};
    puzzle_ = {};
  }

 private:
  void error(int line, std::string message) {
    if (in_block_) block_has_error_ = true;
    error_found_({line, std::move(message)});
  }

  // True when the author is the one known key the block gave; such a block is no puzzle and is not
  // asked for a quotation. A block without any known key gives false and is treated as a puzzle.
  bool block_has_author_only() const {
    for (std::size_t k = 1; k < seen_.size(); ++k) {
      if (seen_[k]) return false;
    }
    return seen_[0];
  }

  void read_field(int number, std::string_view line) {
    if (!in_block_) {
      // The block opens before the line is checked, so that an error on its very first line
      // already marks it.
      in_block_ = true;
      block_line_ = number;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return error(number, "a line of a puzzle reads 'key: value'");
    }
    // The name is compared exactly as written, so 'Phrase', or a space before the key or before
    // the colon, makes it unknown.
    std::string_view name = line.substr(0, colon);
    const KeyName* key = nullptr;
    for (const KeyName& k : kKeyNames) {
      if (k.name == name) key = &k;
    }
    if (key == nullptr) {
      return error(number, "unknown key '" + shown_key(name) + "'; " + std::string(kKeys));
    }
    // Spaces are skipped here but tabs are not: a tab right after the colon reaches
    // check_characters and is refused there.
    std::size_t start = line.find_first_not_of(' ', colon + 1);
    std::string_view value = start == std::string_view::npos ? "" : line.substr(start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // Columns count from 1. A known key and the spaces after it are ASCII, so the byte offset
    // serves as a character count: in 'phrase: AB' the value starts at offset 8, which is column
    // 9. An empty value gets the column just past the line.
    const int column = static_cast<int>(start == std::string_view::npos ? line.size() : start) + 1;
    std::string text;
    if (!check_characters(number, column, *key, value, text)) {
      // Counted as given, so that the puzzle is not also said to lack it.
      seen_[static_cast<std::size_t>(key->key)] = true;
      return;
    }
    store(number, *key, text, column);
  }

  // Checks every character and the length; the value then is plain ASCII.
  bool check_characters(int number, int column, const KeyName& key, std::string_view value,
                        std::string& text) {
    std::size_t i = 0;
    int at = column;
    while (i < value.size()) {
      std::size_t begin = i;
      std::optional<char32_t> c = next_character(value, i);
      if (!c || !is_accepted(*c)) {
        error(number, "column " + std::to_string(at) + ": " +
                          describe_character(c, value.substr(begin, i - begin)) +
                          " cannot stand in " + article(key.name) + "; " +
                          std::string(kAcceptedCharacters));
        return false;
      }
      text += static_cast<char>(*c);
      ++at;
    }
    // The quotation is exempt because its limit depends on where it can be split, which
    // store_quotation finds out. The column reported is that of the first character too many: an
    // author of 26 characters starting at column 9 is reported at column 34.
    if (key.key != Key::kQuotation && text.size() > key.capacity) {
      error(number, "column " + std::to_string(column + static_cast<int>(key.capacity)) + ": " +
                        article(key.name) + " holds at most " + std::to_string(key.capacity) +
                        " characters, this one has " + std::to_string(text.size()));
      return false;
    }
    return true;
  }

  static std::string article(std::string_view name) {
    return (name == "author" ? "an " : "a ") + std::string(name);
  }

  void store(int number, const KeyName& key, const std::string& text, int column) {
    std::size_t index = static_cast<std::size_t>(key.key);
    if (key.key == Key::kAuthor) {
      // Marked before the check below, so that a misplaced author in a block of its own still
      // counts as author only and brings one error, not a second one about a missing quotation.
      seen_[index] = true;
      if (author_seen_ || puzzle_seen_) {
        return error(number, "'author:' comes once, before the first puzzle");
      }
      author_seen_ = true;
      author_ = text;
      return;
    }
    // The first value stays in the puzzle; the repeat is reported, which also keeps the puzzle
    // from being handed on.
    if (seen_[index]) {
      return error(number, "a second '" + std::string(key.name) + ":' in one puzzle");
    }
    seen_[index] = true;
    puzzle_seen_ = true;
    layout::PuzzleTexts& texts = puzzle_.texts;
    switch (key.key) {
      case Key::kQuotation: store_quotation(number, text, column); break;
      case Key::kDescription: texts.description = text; break;
      case Key::kPhrase: texts.phrase = upper_cased(text); break;
      case Key::kCompletion: texts.completion_line = text; break;
      case Key::kAuthor: break;
    }
  }

  void store_quotation(int number, const std::string& text, int column) {
    puzzle_.quotation = upper_cased(text);
    if (!split_quotation(puzzle_.quotation, puzzle_.texts.quotation_line_1,
                         puzzle_.texts.quotation_line_2)) {
      error(number, "column " + std::to_string(column) + ": the quotation, of " +
                        std::to_string(text.size()) +
                        " characters, cannot be split at a space into two lines of at most " +
                        std::to_string(layout::kLineFieldWidth) + " characters");
    }
  }

  static std::string upper_cased(std::string text) {
    strings::upper_case(text);
    return text;
  }

  void finish_puzzle() {
    if (!seen_[static_cast<std::size_t>(Key::kQuotation)]) {
      return error(block_line_, "a puzzle without 'quotation:'");
    }
    puzzle_.line = block_line_;
    // Counted before the error test, so that numbers follow the list: when the second of three
    // puzzles has a bad character, the third is still handed on as 3. A block without a quotation
    // has returned above and takes no number.
    ++puzzle_count_;
    if (!block_has_error_) puzzle_found_(puzzle_, puzzle_count_);
  }

  // Called from within read_line and finish with a reference to puzzle_, which end_block clears
  // right afterwards, so the receiver must copy what it wants to keep.
  PuzzleFound puzzle_found_;
  ErrorFound error_found_;
  std::string author_;
  int puzzle_count_ = 0;
  bool in_block_ = false;
  bool block_has_error_ = false;
  int block_line_ = 0;
  bool author_seen_ = false;
  bool puzzle_seen_ = false;
  std::array<bool, kKeyNames.size()> seen_{};
  ListedPuzzle puzzle_;
};

bool split_quotation(const std::string& quotation, std::string& line_1, std::string& line_2) {
  const auto width = static_cast<std::size_t>(layout::kLineFieldWidth);
  if (quotation.size() <= width) {
    line_1 = quotation;
    line_2.clear();
    return true;
  }
  std::size_t space = quotation.rfind(' ', width);
  if (space == std::string::npos || quotation.size() - space - 1 > width) return false;
  line_1 = quotation.substr(0, space);
  line_2 = quotation.substr(space + 1);
  return true;
}

QuotationListReader::QuotationListReader(PuzzleFound puzzle_found, ErrorFound error_found)
    : blocks_(std::make_unique<Blocks>(std::move(puzzle_found), std::move(error_found))) {}

// Defined here because unique_ptr needs the complete Blocks to destroy it, and the header only
// declares that class.
QuotationListReader::~QuotationListReader() = default;

void QuotationListReader::read_line(int number, std::string_view line) {
  blocks_->read_line(number, line);
}

void QuotationListReader::refuse_long_line(int number) { blocks_->refuse_long_line(number); }

void QuotationListReader::finish() { blocks_->end_block(); }

const std::string& QuotationListReader::author() const { return blocks_->author(); }

int QuotationListReader::puzzle_count() const { return blocks_->puzzle_count(); }

ListReading read_quotation_list(std::string_view text) {
  ListReading reading;
  QuotationListReader reader(
      [&](const ListedPuzzle& puzzle, int) { reading.list.puzzles.push_back(puzzle); },
      [&](const ListError& error) { reading.errors.push_back(error); });
  // Each line up to its line end; a last line without one counts as a line too.
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // With no further '\n', find gives npos and min turns it into the size of the text, so start
    // passes the end and the loop stops. A text that ends in '\n' yields no extra empty line.
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.size() > kLongestLine) {
      reader.refuse_long_line(number);
    } else {
      reader.read_line(number, line);
    }
  }
  reader.finish();
  reading.list.author = reader.author();
  return reading;
}

}  // namespace olvarine::formats
