#include "cli/check_mode.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "cli/readings.h"
#include "cli/word_list.h"

namespace olvarine::cli {
namespace {

constexpr char kCheckUsage[] = "usage: olvarine --check FILE [--words LIST]";
constexpr char kHeader[] = "puzzle\tquotation\tfit\tlayout\tphrase\treadings";
constexpr std::size_t kFirstWords = 4;

struct CheckOptions {
  std::string file;
  std::optional<std::string> words;
};

std::optional<CheckOptions> options_of(const std::vector<std::string>& arguments) {
  CheckOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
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
  if (!puzzle.laid_out) return "-";
  return std::to_string(puzzle.row_count) + " rows, " + std::to_string(puzzle.column_count) +
         " columns, " + std::to_string(puzzle.space_cells) + " phrase letters";
}

bool phrase_is_right(const PuzzleToCheck& puzzle) {
  return puzzle.laid_out && puzzle.phrase_letters == puzzle.space_cells;
}

std::string describe_phrase(const PuzzleToCheck& puzzle) {
  if (!puzzle.phrase_letters) {
    return puzzle.laid_out ? "no phrase, " + std::to_string(puzzle.space_cells) + " needed"
                           : "no phrase";
  }
  std::string text = "phrase of " + std::to_string(*puzzle.phrase_letters) + " letters";
  if (puzzle.laid_out && !phrase_is_right(puzzle)) {
    text += ", " + std::to_string(puzzle.space_cells) + " needed";
  }
  return text;
}

struct Verdict {
  std::string line;
  bool passes = false;
};

Verdict check_puzzle(const PuzzleToCheck& puzzle, const WordList* words) {
  bool fits = !puzzle.fit.failed;
  std::string readings_text = "-";
  bool one_meaning = true;
  if (!puzzle.laid_out) {
    one_meaning = false;
  } else if (words == nullptr) {
    readings_text = "no word list";
  } else {
    Readings readings = find_readings(puzzle.board, *words);
    readings_text = describe_readings(readings);
    one_meaning = has_one_meaning(readings);
  }
  Verdict verdict;
  verdict.line = std::to_string(puzzle.number) + "\t" + first_words(puzzle.quotation) + "\t" +
                 describe_fit(puzzle.fit) + "\t" + describe_layout(puzzle) + "\t" +
                 describe_phrase(puzzle) + "\t" + readings_text;
  verdict.passes = fits && phrase_is_right(puzzle) && one_meaning;
  return verdict;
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
  return "fits";
}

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
    if (quotation[i] == ' ' && (i == 0 || quotation[i - 1] == ' ')) continue;
    if (quotation[i] == ' ' && ++count == kFirstWords) return words + " ...";
    // A record file may hold any byte: nothing but printable characters reaches the terminal.
    const auto c = static_cast<unsigned char>(quotation[i]);
    words += c >= 0x20 && c < 0x7F ? quotation[i] : '?';
  }
  return words;
}

void report_error(const std::string& line) { std::fprintf(stderr, "olvarine: %s\n", line.c_str()); }

int run_check(const std::vector<std::string>& arguments) {
  std::optional<CheckOptions> options = options_of(arguments);
  if (!options) {
    report_error(kCheckUsage);
    return kExitUnreadable;
  }
  std::optional<WordList> words;
  std::string error;
  if (options->words) {
    words = WordList::load(*options->words, error);
    if (!words) {
      report_error(error);
      return kExitUnreadable;
    }
  } else if (access(kDefaultWordList, R_OK) == 0) {
    words = WordList::load(kDefaultWordList, error);
  }
  PuzzleFile file = read_puzzle_file(options->file);
  if (!file.errors.empty()) {
    for (const std::string& line : file.errors) report_error(line);
    return kExitUnreadable;
  }
  if (isatty(STDOUT_FILENO)) std::printf("%s\n", kHeader);
  bool all_pass = true;
  for (const PuzzleToCheck& puzzle : file.puzzles) {
    Verdict verdict = check_puzzle(puzzle, words ? &*words : nullptr);
    std::printf("%s\n", verdict.line.c_str());
    all_pass = all_pass && verdict.passes;
  }
  std::fflush(stdout);
  return all_pass ? kExitAllPass : kExitSomeFail;
}

}  // namespace olvarine::cli
