/*
 * Lays out what a person sees of a check. check_block() builds a puzzle's head line and findings,
 * and wrap_text() breaks each of them into lines, measuring in characters through columns_of() and
 * cutting in bytes through bytes_of_columns(). CheckSummary gathers verdicts through add() and
 * words the totals in line(), so line() speaks only for the puzzles added before it. Nothing is
 * printed here: the lines go back to the caller.
 */
#include "cli/check_view.h"

#include <algorithm>

#include "strings/visible_text.h"

namespace olvarine::cli {
namespace {

constexpr int kNarrowestBlock = 20;
constexpr int kHeadHangingIndent = 2;
constexpr int kFindingIndent = 4;
constexpr int kFindingHangingIndent = 6;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. Of the two bytes C3 A9, the
// first masks to C0 and starts a character, the second masks to 80 and continues it.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int columns_of(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char byte) { return !continues_character(byte); }));
}

// The bytes of the first `columns` characters of the text.
std::size_t bytes_of_columns(std::string_view text, int columns) {
  std::size_t i = 0;
  for (int taken = 0; i < text.size(); ++i) {
    // taken moves on only at the first byte of a character, so a cut never falls inside one. For
    // "aéb" and 2 columns the loop stops at the third character, at byte 3. A text with fewer
    // characters gives its whole size.
    if (!continues_character(text[i]) && taken++ == columns) break;
  }
  return i;
}

std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// What a verdict says of one puzzle, at the head of its block.
std::string head_verdict(const CheckedPuzzle& puzzle) {
  switch (puzzle.verdict) {
    case PuzzleVerdict::kReady: return "is ready";
    case PuzzleVerdict::kDoesNotFit: return "does not fit";
    case PuzzleVerdict::kNeedsPhrase:
      return "needs a phrase of " + std::to_string(puzzle.phrase_needed) + " letters";
    case PuzzleVerdict::kSameLeftover: return "reads another way with the same leftover letters";
    case PuzzleVerdict::kUndecided:
      return "is undecided: the search for other readings stopped at its limit";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width, int indent,
                                   int hanging_indent) {
  // Room for one character after the deeper indent, however narrow the width asked for.
  width = std::max(width, std::max(indent, hanging_indent) + 1);
  std::vector<std::string> lines;
  std::string line(static_cast<std::size_t>(indent), ' ');
  int used = indent;
  bool has_word = false;
  // Starts a line at the hanging indent. used has to follow the indent, as it holds the columns
  // the line already takes.
  const auto next_line = [&] {
    lines.push_back(line);
    line.assign(static_cast<std::size_t>(hanging_indent), ' ');
    used = hanging_indent;
    has_word = false;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    // The last word has no space after it: find() then gives npos, which min() turns into the end
    // of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // Leading and doubled spaces give empty words; dropping them leaves one space between words.
    if (word.empty()) continue;
    int word_columns = columns_of(word);
    if (has_word && used + 1 + word_columns <= width) {
      line += ' ';
      line += word;
      used += 1 + word_columns;
      continue;
    }
    if (has_word) next_line();
    // Here the line holds nothing but its indent, and the width was raised above both indents, so
    // each turn takes at least one column and the loop ends. At width 10 with indents 0 and 2, a
    // word of 20 columns is cut into 10, 8 and 2.
    while (used + word_columns > width) {
      const std::size_t cut = bytes_of_columns(word, width - used);
      line += word.substr(0, cut);
      word_columns -= width - used;
      word.remove_prefix(cut);
      next_line();
    }
    line += word;
    used += word_columns;
    has_word = true;
  }
  // A text without words gives no line at all, not one of bare indent.
  if (has_word) lines.push_back(line);
  return lines;
}

std::vector<std::string> check_block(const CheckedPuzzle& puzzle, int width) {
  width = std::max(width, kNarrowestBlock);
  // The text is made visible before it is wrapped, not after: an escape takes more columns than
  // the character it stands for, and the wrapping has to count what is printed.
  std::vector<std::string> lines =
      wrap_text("Puzzle " + std::to_string(puzzle.number) + ": \"" +
                    strings::visible_text(puzzle.quotation_start) + "\" " + head_verdict(puzzle),
                width, 0, kHeadHangingIndent);
  for (const std::string* finding :
       {&puzzle.fit, &puzzle.layout, &puzzle.phrase, &puzzle.readings}) {
    if (*finding == kNoFinding) continue;
    for (std::string& line :
         wrap_text(strings::visible_text(*finding), width, kFindingIndent, kFindingHangingIndent)) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void CheckSummary::add(const CheckedPuzzle& puzzle) {
  ++puzzles_;
  // The verdict's value is the index, so kVerdictCount has to grow with PuzzleVerdict.
  ++counts_[static_cast<std::size_t>(puzzle.verdict)];
  if (puzzle.verdict != PuzzleVerdict::kNeedsPhrase) return;
  // The first length is kept and later ones are compared with it: 14, 14, 12 leaves 14 here and
  // sets phrase_lengths_differ_, which is never taken back.
  if (!phrase_needed_) {
    phrase_needed_ = puzzle.phrase_needed;
  } else if (*phrase_needed_ != puzzle.phrase_needed) {
    phrase_lengths_differ_ = true;
  }
}

std::string CheckSummary::line(bool readings_checked, std::int64_t errors) const {
  const auto count_of = [&](PuzzleVerdict verdict) {
    return counts_[static_cast<std::size_t>(verdict)];
  };
  std::string text = counted(puzzles_, "puzzle", "puzzles") + ": " +
                     std::to_string(count_of(PuzzleVerdict::kReady)) + " ready";
  // The 0 is never seen: without a stored length no puzzle needs a phrase, and a kind with no
  // puzzles is left out below.
  const std::string phrase =
      phrase_lengths_differ_
          ? std::string(" a phrase of another length")
          : " a phrase of " + std::to_string(phrase_needed_.value_or(0)) + " letters";
  const struct {
    PuzzleVerdict verdict;
    std::string one;
    std::string many;
  } kinds[] = {
      {PuzzleVerdict::kDoesNotFit, "does not fit", "do not fit"},
      {PuzzleVerdict::kNeedsPhrase, "needs" + phrase, "need" + phrase},
      {PuzzleVerdict::kSameLeftover, "reads another way with the same leftover letters",
       "read another way with the same leftover letters"},
      {PuzzleVerdict::kUndecided, "undecided", "undecided"},
  };
  for (const auto& kind : kinds) {
    if (int count = count_of(kind.verdict); count > 0) {
      text += ", " + counted(count, kind.one, kind.many);
    }
  }
  if (!readings_checked) text += "; readings not checked: no word list";
  if (errors > 0) {
    text += "; " + counted(errors, "error in the file", "errors in the file");
  }
  return text;
}

}  // namespace olvarine::cli
