// What --check shows a person at a terminal: a block for each puzzle (its number, the start of
// its quotation and its verdict, then each finding on an indented line of its own, every line
// wrapped at the terminal's width) and one line at the end that sums the verdicts up. A pipe gets
// the tab-separated lines instead, one a puzzle, for programs to read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::cli {

// A finding that a puzzle has none of: the layout and the readings of a quotation that could not
// be laid out.
inline constexpr std::string_view kNoFinding = "-";

// Whether a puzzle is ready, and if not, the first thing that keeps it from being ready: a puzzle
// that does not fit has no board to read, and the readings of one whose phrase has the wrong
// length change once the phrase's letters join the columns.
enum class PuzzleVerdict { kReady, kDoesNotFit, kNeedsPhrase, kSameLeftover, kUndecided };
inline constexpr std::size_t kVerdictCount = 5;

// One puzzle as the check found it, each finding as the check words it. What came from the file
// is in it as it came: it is made visible where it is printed.
struct CheckedPuzzle {
  int number = 0;
  std::string quotation_start;
  std::string fit;
  std::string layout;  // kNoFinding without a layout
  std::string phrase;
  std::string readings;  // kNoFinding without a layout
  PuzzleVerdict verdict = PuzzleVerdict::kReady;
  int phrase_needed = 0;  // the phrase letters the layout takes
};

// The text in lines of at most `width` columns (a character of UTF-8 takes one), broken at its
// spaces, a word longer than a line broken where the line ends; the first line is indented by
// `indent` spaces, the others by `hanging_indent`.
std::vector<std::string> wrap_text(std::string_view text, int width, int indent,
                                   int hanging_indent);

// The lines of the puzzle's block on a terminal `width` columns wide (at least 20 are taken).
std::vector<std::string> check_block(const CheckedPuzzle& puzzle, int width);

// The verdicts of the puzzles checked, summed up.
class CheckSummary {
 public:
  void add(const CheckedPuzzle& puzzle);
  int puzzles() const { return puzzles_; }
  bool all_ready() const {
    return counts_[static_cast<std::size_t>(PuzzleVerdict::kReady)] == puzzles_;
  }
  // "5 puzzles: 3 ready, 1 needs a phrase of 14 letters, 1 reads another way with the same
  // leftover letters", then that the readings were not checked when there was no word list, and
  // how many errors the file had when it had any.
  std::string line(bool readings_checked, std::int64_t errors) const;

 private:
  int puzzles_ = 0;
  std::array<int, kVerdictCount> counts_{};
  // The phrase length that the puzzles needing a phrase need, while they all need the same.
  std::optional<int> phrase_needed_;
  bool phrase_lengths_differ_ = false;
};

}  // namespace olvarine::cli
