/*
 * Takes one file from its arguments to an exit code. read_puzzle_file() hands over one puzzle at a
 * time through a callback; check_puzzle() words its findings and picks its verdict, the result is
 * printed at once, and CheckSummary counts it. The word list has to be loaded before the reading
 * starts, because each puzzle laid out is searched for readings against it. The summary and the
 * exit code come last, since both rest on the counts of the whole file.
 */
#include "cli/check_mode.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "cli/check_view.h"
#include "cli/puzzle_reading.h"
#include "platform/output_terminal.h"
#include "readings/readings.h"
#include "readings/word_list.h"
#include "strings/visible_text.h"

namespace olvarine::cli {
namespace {

constexpr char kCheckUsage[] = "usage: olvarine --check FILE [--words LIST]";
constexpr std::size_t kFirstWords = 4;
constexpr char kWordListHint[] = "; --words names the word list, one word a line";

struct CheckOptions {
  // Empty until a file is named, so an empty argument cannot stand for one and is refused.
  std::string file;
  std::optional<std::string> words;
};

std::optional<CheckOptions> options_of(const std::vector<std::string>& arguments) {
  CheckOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // A second --words, or one with no value after it, fails this test and is also kept out of the
    // file branch, so it ends in the refusal instead of being taken for a file name.
    if (arguments[i] == "--words" && i + 1 < arguments.size() && !options.words) {
      options.words = arguments[++i];
    } else if (options.file.empty() && !arguments[i].empty() && arguments[i] != "--words") {
      options.file = arguments[i];
    } else {
      return std::nullopt;
    }
  }
  if (options.file.empty()) return std::nullopt;
  return options;
}

std::string describe_layout(const PuzzleToCheck& puzzle) {
  if (!puzzle.laid_out) return std::string(kNoFinding);
  return std::to_string(puzzle.row_count) + " rows, " + std::to_string(puzzle.column_count) +
         " columns, " + std::to_string(puzzle.space_cells) + " phrase letters";
}

// phrase_letters is an optional, and an empty one equals no number: a puzzle without a phrase is
// never right, not even when space_cells is 0.
bool phrase_is_right(const PuzzleToCheck& puzzle) {
  return puzzle.laid_out && puzzle.phrase_letters == puzzle.space_cells;
}

std::string describe_phrase(const PuzzleToCheck& puzzle) {
  if (!puzzle.phrase_letters) {
    return puzzle.laid_out ? "no phrase, " + std::to_string(puzzle.space_cells) + " needed"
                           : "no phrase";
  }
  // With 14 space cells, a phrase of 12 gives "phrase of 12 letters, 14 needed" and one of 14 only
  // "phrase of 14 letters". Without a layout there is no number to hold it against, so the length
  // stands alone.
  std::string text = "phrase of " + std::to_string(*puzzle.phrase_letters) + " letters";
  if (puzzle.laid_out && !phrase_is_right(puzzle)) {
    text += ", " + std::to_string(puzzle.space_cells) + " needed";
  }
  return text;
}

// What keeps the puzzle from being ready, the first of it; `readings` is null without a word list.
PuzzleVerdict verdict_of(const PuzzleToCheck& puzzle, const readings::Readings* readings) {
  // The order of these tests is the order of PuzzleVerdict's reasons: a later one is looked at
  // only when the earlier ones have passed, so a puzzle with a wrong phrase is never reported for
  // its readings.
  if (puzzle.fit.failed || !puzzle.laid_out) return PuzzleVerdict::kDoesNotFit;
  if (!phrase_is_right(puzzle)) return PuzzleVerdict::kNeedsPhrase;
  if (readings != nullptr && !readings::has_one_meaning(*readings)) {
    return readings->undecided ? PuzzleVerdict::kUndecided : PuzzleVerdict::kSameLeftover;
  }
  return PuzzleVerdict::kReady;
}

CheckedPuzzle check_puzzle(const PuzzleToCheck& puzzle, const readings::WordList* words) {
  CheckedPuzzle checked{.number = puzzle.number,
                        .quotation_start = first_words(puzzle.quotation),
                        .fit = describe_fit(puzzle.fit),
                        .layout = describe_layout(puzzle),
                        .phrase = describe_phrase(puzzle),
                        .readings = std::string(kNoFinding),
                        .phrase_needed = puzzle.space_cells};
  // Stays empty without a layout or a word list. verdict_of() then gets null and leaves the
  // readings out, so a puzzle that fits and has the right phrase counts as ready with its readings
  // unchecked.
  std::optional<readings::Readings> readings;
  if (puzzle.laid_out && words == nullptr) {
    checked.readings = "no word list";
  } else if (puzzle.laid_out) {
    readings = readings::find_readings(puzzle.board, *words);
    checked.readings = readings::describe_readings(*readings);
  }
  checked.verdict = verdict_of(puzzle, readings ? &*readings : nullptr);
  return checked;
}

// The puzzle's line for a program to read. A record file may hold any byte: each field is made
// visible on its own, so that the tabs between them stay tabs.
std::string tab_separated_line(const CheckedPuzzle& checked) {
  std::string line;
  // The number comes first and is never empty, so each later field gets its tab even when an
  // earlier one is empty: a line always has six fields and five tabs.
  for (const std::string& field : {std::to_string(checked.number), checked.quotation_start,
                                   checked.fit, checked.layout, checked.phrase, checked.readings}) {
    line += (line.empty() ? "" : "\t") + strings::visible_text(field);
  }
  return line;
}

void print_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

}  // namespace

std::string describe_fit(const layout::FitResult& fit) {
  const layout::FitDetail& d = fit.detail;
  switch (d.rule) {
    case layout::FitRule::kFits: return "fits";
    case layout::FitRule::kTooShort:
      return "too short: " + std::to_string(d.length) + " of at least " +
             std::to_string(layout::kMinimumQuotationLength) + " characters";
    case layout::FitRule::kTooWide:
      return "row " + std::to_string(d.widest_row) + " would be " + std::to_string(d.width) +
             " columns wide, at most " + std::to_string(layout::kMaximumWidth) +
             ": shorten it or move a word";
    case layout::FitRule::kCannotSplit:
      return "cannot be split at its spaces into " + std::to_string(d.row_count) +
             " rows of nearly even length: reword it";
    case layout::FitRule::kTooManySpaces:
      return std::to_string(d.space_cells) + " gaps, at most " +
             std::to_string(layout::kMaximumSpaceCells);
  }
  // Reached only by a rule that the switch does not name.
  return "fits";
}

// Both reasons can come back for one puzzle, the fit first. A puzzle that was not laid out gets
// none about its phrase, since only a layout says how many letters are needed. An empty result
// means nothing stands against it.
std::vector<std::string> build_refusals(const PuzzleToCheck& puzzle) {
  std::vector<std::string> refusals;
  if (puzzle.fit.failed) refusals.push_back(describe_fit(puzzle.fit));
  if (puzzle.laid_out && !phrase_is_right(puzzle)) refusals.push_back(describe_phrase(puzzle));
  return refusals;
}

std::string first_words(const std::string& quotation) {
  std::string words;
  std::size_t count = 0;
  for (std::size_t i = 0; i < quotation.size(); ++i) {
    // Leading and doubled spaces are dropped before they are counted, so each counted space ends a
    // word. "  To be or  not to be" reaches its fourth counted space after "not" and gives "To be
    // or not ...".
    if (quotation[i] == ' ' && (i == 0 || quotation[i - 1] == ' ')) continue;
    if (quotation[i] == ' ' && ++count == kFirstWords) return words + " ...";
    words += quotation[i];
  }
  return words;
}

int run_check(const std::vector<std::string>& arguments) {
  std::optional<CheckOptions> options = options_of(arguments);
  if (!options) {
    report_error(kCheckUsage);
    return kExitUnreadable;
  }
  std::optional<readings::WordList> words;
  std::string error;
  // Without --words, the system's list where there is one; one that is there but cannot be read
  // is said so, as a list named would be.
  if (options->words || access(readings::kDefaultWordList, F_OK) == 0) {
    words = readings::WordList::load(options->words.value_or(readings::kDefaultWordList), error);
    // A list that cannot be loaded ends the run before the file is read, so no puzzle is printed
    // as if no list had been wanted.
    if (!words) {
      report_error(error + kWordListHint);
      return kExitUnreadable;
    }
  }
  ErrorReport errors;
  CheckSummary summary;
  // A person at a terminal reads blocks and a summary; a program reading a pipe, plain lines.
  const std::optional<int> width = platform::output_terminal_width();
  PuzzleFileReading reading = read_puzzle_file(
      options->file,
      [&](const PuzzleToCheck& puzzle) {
        // Each puzzle is checked and printed as it is read: nothing is kept of it.
        CheckedPuzzle checked = check_puzzle(puzzle, words ? &*words : nullptr);
        if (width) {
          // The blank line goes between blocks: the summary counts only the puzzles printed before
          // this one, which holds because add() comes after the printing.
          if (summary.puzzles() > 0) std::printf("\n");
          print_lines(check_block(checked, *width));
        } else {
          std::printf("%s\n", tab_separated_line(checked).c_str());
        }
        summary.add(checked);
      },
      [&](const std::string& line) { errors.add(line); });
  // Only after the reading is the number of unprinted errors known.
  errors.finish(options->file);
  if (width && summary.puzzles() > 0) {
    std::printf("\n");
    print_lines(wrap_text(summary.line(words.has_value(), errors.count()), *width, 0, 2));
  }
  std::fflush(stdout);
  // A file that could not be read outranks the verdicts, even when some of its puzzles were
  // already printed.
  if (reading.unreadable) return kExitUnreadable;
  return summary.all_ready() && !reading.lacks_author ? kExitAllPass : kExitSomeFail;
}

}  // namespace olvarine::cli
