/*
 * Turns the text of an ipuz or JPZ crossword into the texts of one quotation list entry. read_ipuz
 * parses the JSON into a tree of Json values and reads cells from its puzzle and solution arrays;
 * read_jpz scans the XML tag by tag and places cells by their coordinates. Both fill a ReadGrid,
 * from which texts_of_grid takes the quotation in the top rows and, for a file marked with
 * kIpuzDropQuoteKind, the phrase further down. The readers keep no state between calls, and a
 * refusal is an empty result with the reason in `error`.
 */
#include "formats/crossword_reading.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "formats/crossword_files.h"
#include "formats/crossword_grid.h"
#include "platform/code_page.h"
#include "strings/letter_case.h"

namespace olvarine::formats {
namespace {

// The widest and tallest grid read: larger than any board, smaller than any harm.
constexpr int kLargestGridSide = 100;

// A JSON value, as far as a crossword needs one.
struct Json {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject } type = Type::kNull;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  // An object's members as two lists of one length, its names and their values: a vector of
  // the type itself may be declared before the type is complete, a vector of pairs of it not.
  std::vector<std::string> member_names;
  std::vector<Json> member_values;

  // Gives the first member of that name when a name is repeated, and null when there is none. A
  // value that is not an object has empty lists and so gives null as well, which lets callers ask
  // without testing the type. The pointer lasts as long as the value is left unchanged.
  const Json* member(std::string_view name) const {
    for (std::size_t i = 0; i < member_names.size(); ++i) {
      if (member_names[i] == name) return &member_values[i];
    }
    return nullptr;
  }
  bool is_string() const { return type == Type::kString; }
};

// Reads JSON text; nesting is bounded, so that no text can exhaust the stack.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // Succeeds when the text is one value with nothing but white space after it. `value` must be
  // freshly made, since the parsing adds to its lists and text; after a failure it may be half
  // filled.
  bool parse(Json& value) {
    if (!parse_value(value, 0)) return false;
    skip_space();
    return at_ == text_.size();
  }

 private:
  static constexpr int kDeepest = 32;

  void skip_space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Skips white space, then steps over `c` if it stands there. When it does not, only the white
  // space has been passed, so another character can be tried at the same place.
  bool take(char c) {
    skip_space();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool take_word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool parse_value(Json& value, int depth) {
    // The root has depth 0 and each array or object adds one, so a value at depth 33 fails the
    // whole parse.
    if (depth > kDeepest) return false;
    skip_space();
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '{') return parse_object(value, depth);
    if (c == '[') return parse_array(value, depth);
    if (c == '"') {
      value.type = Json::Type::kString;
      return parse_string(value.text);
    }
    // The type needs no setting: a fresh Json is already kNull.
    if (take_word("null")) return true;
    if (take_word("true") || take_word("false")) {
      value.type = Json::Type::kBool;
      return true;
    }
    const char* start = text_.data() + at_;
    char* end = nullptr;
    // strtod needs a terminated string, which a string_view does not promise, so up to 32
    // characters are copied. `end` then points into the copy, and its distance from the copy's
    // start is how far to move on.
    std::string number(start, std::min<std::size_t>(text_.size() - at_, 32));
    value.number = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return false;
    value.type = Json::Type::kNumber;
    at_ += static_cast<std::size_t>(end - number.c_str());
    return true;
  }

  bool parse_object(Json& value, int depth) {
    value.type = Json::Type::kObject;
    ++at_;
    if (take('}')) return true;
    // A comma must be followed by another quoted name, so a trailing comma as in {"a":1,} is
    // refused. Name and value are added together to keep the two lists at one length.
    do {
      std::string key;
      skip_space();
      if (at_ >= text_.size() || text_[at_] != '"' || !parse_string(key) || !take(':')) {
        return false;
      }
      value.member_names.push_back(std::move(key));
      value.member_values.emplace_back();
      if (!parse_value(value.member_values.back(), depth + 1)) return false;
    } while (take(','));
    return take('}');
  }

  bool parse_array(Json& value, int depth) {
    value.type = Json::Type::kArray;
    ++at_;
    if (take(']')) return true;
    do {
      // The element is parsed in place. Its reference stays valid during the call, because nested
      // values grow the lists of the element and not the list it stands in.
      if (!parse_value(value.items.emplace_back(), depth + 1)) return false;
    } while (take(','));
    return take(']');
  }

  // Expects at_ on the opening quote and leaves it after the closing one. Bytes from 0x80 up are
  // copied as they are, so UTF-8 text passes through; a raw control character or a missing closing
  // quote fails the parse.
  bool parse_string(std::string& out) {
    ++at_;
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      char e = text_[at_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (at_ + 4 > text_.size()) return false;
          std::string hex(text_.substr(at_, 4));
          char* end = nullptr;
          long code = std::strtol(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 4) return false;
          at_ += 4;
          platform::append_utf8(out, static_cast<char32_t>(code));
          break;
        }
        // The quote, the backslash and the slash stand for themselves after a backslash; so does
        // any other character without a case above.
        default: out += e; break;
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A cell as the reading sees it, whichever format it came from.
struct ReadCell {
  CrosswordCellKind kind = CrosswordCellKind::kNone;
  std::string letter;
};

using ReadGrid = std::vector<std::vector<ReadCell>>;

bool is_ascii_letter(const std::string& text) {
  return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]));
}

// A row of the quotation: no cell missing, no letter shown.
bool is_quotation_row(const std::vector<ReadCell>& row) {
  bool open = false;
  for (const ReadCell& cell : row) {
    if (cell.kind == CrosswordCellKind::kNone) return false;
    if (cell.kind == CrosswordCellKind::kGiven && is_ascii_letter(cell.letter)) return false;
    open = open || cell.kind == CrosswordCellKind::kOpen;
  }
  return open;
}

// The quotation of the rows at the top: each row's words, rows joined by one space. The number of
// rows it takes is left in `rows`.
std::string quotation_of(const ReadGrid& grid, std::size_t& rows) {
  std::string quotation;
  for (rows = 0; rows < grid.size() && is_quotation_row(grid[rows]); ++rows) {
    std::string words;
    for (const ReadCell& cell : grid[rows]) {
      // An open or given cell without a letter separates words just as a block does. Several gaps
      // in a row make one space and a gap at the start makes none, so the cells block, A, B,
      // block, block, C give "AB C".
      bool gap = cell.kind == CrosswordCellKind::kBlock || cell.letter.empty();
      if (gap) {
        if (!words.empty() && words.back() != ' ') words += ' ';
      } else {
        words += cell.letter;
      }
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    // A row that gave no text adds no space to the quotation but still counts in `rows`, so the
    // search for the phrase starts below it.
    if (words.empty()) continue;
    quotation += (quotation.empty() ? "" : " ") + words;
  }
  return quotation;
}

// The letters to type below the letter rows: the open cells after the first empty row.
std::string phrase_below(const ReadGrid& grid, std::size_t from) {
  // The letter rows are passed over first, up to a row whose cells are all kNone; a row with no
  // cells counts as empty too. Without such a row the phrase stays empty.
  std::size_t row = from;
  auto empty = [](const std::vector<ReadCell>& cells) {
    for (const ReadCell& cell : cells) {
      if (cell.kind != CrosswordCellKind::kNone) return false;
    }
    return true;
  };
  while (row < grid.size() && !empty(grid[row])) ++row;
  std::string phrase;
  for (; row < grid.size(); ++row) {
    for (const ReadCell& cell : grid[row]) {
      if (cell.kind == CrosswordCellKind::kOpen) phrase += cell.letter;
    }
  }
  return phrase;
}

std::string string_of(const Json* value) {
  return value != nullptr && value->is_string() ? value->text : std::string();
}

// With `whole` a kind must equal `wanted`; otherwise it is enough that it contains it, so text
// before or after the word does no harm. A value that is not an array has no items and gives
// false.
bool has_kind(const Json& kinds, std::string_view wanted, bool whole) {
  for (const Json& kind : kinds.items) {
    if (!kind.is_string()) continue;
    if (whole ? kind.text == wanted : kind.text.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// An ipuz cell of the puzzle and its solution.
ReadCell ipuz_cell(const Json& cell, const Json* solution) {
  ReadCell read;
  const Json* label = &cell;
  if (cell.type == Json::Type::kObject) {
    // An object with a non-empty "value" shows that text to the solver, so the cell is given and
    // its solution is not looked at.
    if (std::string value = string_of(cell.member("value")); !value.empty()) {
      read.kind = CrosswordCellKind::kGiven;
      read.letter = value;
      return read;
    }
    label = cell.member("cell");
    // An object without a "cell" member stands as its own label. Being neither null nor a string,
    // it passes the tests below and becomes an open cell.
    if (label == nullptr) label = &cell;
  }
  if (label->type == Json::Type::kNull || (label->is_string() && label->text == "null")) {
    return read;
  }
  if (label->is_string() && label->text == "#") {
    read.kind = CrosswordCellKind::kBlock;
    return read;
  }
  read.kind = CrosswordCellKind::kOpen;
  // The solution of a cell may be a plain string or an object that holds it under "value".
  // Anything else gives an empty letter, which quotation_of reads as a gap.
  if (solution != nullptr && solution->type == Json::Type::kObject) {
    solution = solution->member("value");
  }
  read.letter = string_of(solution);
  // The solution can mark a block that the puzzle's own cell does not show.
  if (read.letter == "#") read = {CrosswordCellKind::kBlock, ""};
  return read;
}

// The clue of entry `number` among the ipuz clue lists.
std::string ipuz_clue(const Json* clues, int number) {
  if (clues == nullptr) return "";
  for (const Json& list : clues->member_values) {
    for (const Json& clue : list.items) {
      const Json* n = nullptr;
      std::string text;
      if (clue.type == Json::Type::kArray && clue.items.size() >= 2) {
        n = &clue.items[0];
        text = string_of(&clue.items[1]);
      } else if (clue.type == Json::Type::kObject) {
        n = clue.member("number");
        text = string_of(clue.member("clue"));
      }
      bool same = n != nullptr && ((n->type == Json::Type::kNumber && n->number == number) ||
                                   (n->is_string() && n->text == std::to_string(number)));
      if (same) return text;
    }
  }
  return "";
}

std::optional<CrosswordTexts> texts_of_grid(const ReadGrid& grid, CrosswordTexts texts, bool ours,
                                            std::string& error) {
  std::size_t rows = 0;
  texts.quotation = quotation_of(grid, rows);
  if (texts.quotation.empty()) {
    error = "no quotation: its rows at the top hold the letters to fill in and blocks";
    return std::nullopt;
  }
  if (ours) texts.phrase = phrase_below(grid, rows);
  return texts;
}

bool sides_fit(long width, long height) {
  return width >= 1 && height >= 1 && width <= kLargestGridSide && height <= kLargestGridSide;
}

// The attributes of an XML tag, entities read.
using Attributes = std::map<std::string, std::string>;

// Works in one pass and does not read its own output again, so "&amp;lt;" becomes "&lt;" and not
// "<". An entity it does not know is copied as it stands.
std::string xml_unescaped(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (auto [entity, character] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          out += character;
          i += entity.size();
          replaced = true;
          break;
        }
      }
      std::size_t semicolon = text.find(';', i);
      // The semicolon must be near, so that a stray "&#" does not swallow the text up to a distant
      // one. "&#65;" and "&#x41;" both give "A"; a code of zero or above 0x10FFFF is dropped
      // without a trace.
      if (!replaced && text.substr(i, 2) == "&#" && semicolon != std::string_view::npos &&
          semicolon - i <= 10) {
        std::string digits(text.substr(i + 2, semicolon - i - 2));
        bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
        long code = std::strtol(digits.c_str() + (hex ? 1 : 0), nullptr, hex ? 16 : 10);
        if (code > 0 && code <= 0x10FFFF) platform::append_utf8(out, static_cast<char32_t>(code));
        i = semicolon + 1;
        replaced = true;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// Takes the part of a tag after its name. In ` x="3" y="1"` each name runs from the last white
// space before the '=' and each value to the matching quote; the search resumes after that quote,
// so an '=' inside a value is not taken for a new attribute. At the first malformed attribute it
// stops and keeps those already read.
Attributes attributes_of(std::string_view tag) {
  Attributes attributes;
  std::size_t i = 0;
  while (i < tag.size()) {
    std::size_t equals = tag.find('=', i);
    if (equals == std::string_view::npos || equals + 1 >= tag.size()) break;
    std::size_t name_start = tag.find_last_of(" \t\r\n", equals);
    name_start = name_start == std::string_view::npos || name_start < i ? i : name_start + 1;
    char quote = tag[equals + 1];
    if (quote != '"' && quote != '\'') break;
    std::size_t end = tag.find(quote, equals + 2);
    if (end == std::string_view::npos) break;
    std::string name(tag.substr(name_start, equals - name_start));
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    attributes[name] = xml_unescaped(tag.substr(equals + 2, end - equals - 2));
    i = end + 1;
  }
  return attributes;
}

// A missing or unreadable number gives 0, which both sides_fit and the test of cell coordinates in
// read_jpz refuse.
long number_of(const Attributes& attributes, const std::string& name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? 0 : std::strtol(found->second.c_str(), nullptr, 10);
}

}  // namespace

bool is_crossword_file_name(const std::string& name) {
  return strings::ends_with_ignoring_case(name, ".ipuz") ||
         strings::ends_with_ignoring_case(name, ".jpz");
}

std::optional<CrosswordTexts> read_ipuz(std::string_view text, std::string& error) {
  Json root;
  if (!JsonParser(text).parse(root) || root.type != Json::Type::kObject) {
    error = "not an ipuz file: its text is not a JSON object";
    return std::nullopt;
  }
  const Json* kinds = root.member("kind");
  if (kinds == nullptr || !has_kind(*kinds, "crossword", false)) {
    error = "not an ipuz crossword: its kind names no crossword";
    return std::nullopt;
  }
  // The phrase row and the completion clue are looked for only in a file with this exact kind;
  // another crossword may have rows and a clue 2 that mean something else.
  const bool ours = has_kind(*kinds, kIpuzDropQuoteKind, true);
  const Json* dimensions = root.member("dimensions");
  const Json* width = dimensions != nullptr ? dimensions->member("width") : nullptr;
  const Json* height = dimensions != nullptr ? dimensions->member("height") : nullptr;
  const Json* puzzle = root.member("puzzle");
  const Json* solution = root.member("solution");
  if (width == nullptr || height == nullptr || puzzle == nullptr ||
      !sides_fit(static_cast<long>(width->number), static_cast<long>(height->number))) {
    error = "not an ipuz crossword: no dimensions of 1 to " + std::to_string(kLargestGridSide) +
            " cells, or no puzzle";
    return std::nullopt;
  }
  ReadGrid grid;
  // The rows come from the puzzle array itself, not from the stated dimensions, so they may differ
  // in length; the bound of 100 is applied again here for that reason.
  for (std::size_t y = 0; y < puzzle->items.size() && y < kLargestGridSide; ++y) {
    std::vector<ReadCell>& row = grid.emplace_back();
    const std::vector<Json>& cells = puzzle->items[y].items;
    for (std::size_t x = 0; x < cells.size() && x < kLargestGridSide; ++x) {
      // A cell without a counterpart in the solution is read with a null answer and has no letter
      // if it is open.
      const Json* answer = nullptr;
      if (solution != nullptr && y < solution->items.size() &&
          x < solution->items[y].items.size()) {
        answer = &solution->items[y].items[x];
      }
      row.push_back(ipuz_cell(cells[x], answer));
    }
  }
  CrosswordTexts texts;
  texts.author = string_of(root.member("author"));
  texts.description = string_of(root.member("title"));
  if (ours) {
    std::string clue = ipuz_clue(root.member("clues"), 2);
    // Entry 2 is the letters left over. Its fixed opening is cut off, leaving the completion line;
    // a clue that begins otherwise is kept whole.
    texts.completion = clue.starts_with(kLeftOverClue) ? clue.substr(kLeftOverClue.size()) : clue;
  }
  return texts_of_grid(grid, texts, ours, error);
}

std::optional<CrosswordTexts> read_jpz(std::string_view text, std::string& error) {
  CrosswordTexts texts;
  long width = 0;
  long height = 0;
  std::vector<std::pair<Attributes, std::size_t>> cells;
  bool in_metadata = false;
  bool grid_seen = false;
  std::string* text_for = nullptr;  // the metadata field whose text comes next
  for (std::size_t at = text.find('<'); at != std::string_view::npos;) {
    std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) break;
    std::string_view tag = text.substr(at + 1, end - at - 1);
    std::size_t next = text.find('<', end);
    // The text between this tag and the next '<' is the content used for a title or an author;
    // markup inside it would end it.
    std::string_view after = text.substr(
        end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
    std::size_t name_end = tag.find_first_of(" \t\r\n/");
    std::string_view name = tag.substr(0, name_end);
    if (name == "metadata") in_metadata = true;
    if (name == "/metadata") in_metadata = false;
    if (in_metadata && name == "title") text_for = &texts.description;
    if (in_metadata && (name == "creator" || name == "author")) text_for = &texts.author;
    if (text_for != nullptr && (name == "title" || name == "creator" || name == "author")) {
      *text_for = xml_unescaped(after);
      text_for = nullptr;
    }
    if (name == "grid" && !grid_seen) {
      Attributes attributes = attributes_of(tag.substr(name.size()));
      width = number_of(attributes, "width");
      height = number_of(attributes, "height");
      grid_seen = true;
    }
    if (name == "cell" && grid_seen && cells.size() < kLargestGridSide * kLargestGridSide) {
      cells.emplace_back(attributes_of(tag.substr(name.size())), cells.size());
    }
    if (name == "/grid") grid_seen = false;
    at = next;
  }
  if (!sides_fit(width, height)) {
    error = "not a JPZ crossword: no grid of 1 to " + std::to_string(kLargestGridSide) + " cells";
    return std::nullopt;
  }
  // Cells the file does not list stay open with no letter, so they read as gaps between words and
  // do not end the quotation as a void cell does.
  ReadGrid grid(static_cast<std::size_t>(height),
                std::vector<ReadCell>(static_cast<std::size_t>(width),
                                      ReadCell{CrosswordCellKind::kOpen, ""}));
  for (const auto& [attributes, index] : cells) {
    long x = number_of(attributes, "x");
    long y = number_of(attributes, "y");
    // Coordinates count from 1. A cell outside the stated grid is passed over, which keeps the
    // indexing below in range; of two cells at one place the later one wins.
    if (x < 1 || y < 1 || x > width || y > height) continue;
    ReadCell& cell = grid[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
    auto type = attributes.find("type");
    auto solution = attributes.find("solution");
    cell.letter = solution == attributes.end() ? "" : solution->second;
    std::string kind = type == attributes.end() ? "" : type->second;
    // A cell with no type, or with a type not named here, is one to fill in.
    cell.kind = kind == "block"  ? CrosswordCellKind::kBlock
                : kind == "void" ? CrosswordCellKind::kNone
                : kind == "clue" ? CrosswordCellKind::kGiven
                                 : CrosswordCellKind::kOpen;
  }
  return texts_of_grid(grid, texts, false, error);
}

}  // namespace olvarine::formats
