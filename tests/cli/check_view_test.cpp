/*
 * Compares the text made by check_block, wrap_text and CheckSummary with whole expected lines, so
 * a change in wording, indent or line break fails here. The CheckedPuzzle values are filled in by
 * hand, so no play file is read and no quotation is laid out. The block tests start from
 * laid_out_puzzle, as it is or as a copy with a field or two changed. The summary test instead
 * feeds verdicts one by one into a CheckSummary and then asks that same object for its line, its
 * count and whether all are ready.
 */
#include "cli/check_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace olvarine::cli {
namespace {

using Lines = std::vector<std::string>;

// Returned by value, so a test may change its copy freely. The expected blocks repeat these texts
// word for word, and the 15 in the heading "needs a phrase of 15 letters" comes from the verdict
// together with phrase_needed.
CheckedPuzzle laid_out_puzzle() {
  return {.number = 3,
          .quotation_start = "TO BE OR NOT ...",
          .fit = "fits",
          .layout = "3 rows, 15 columns, 15 phrase letters",
          .phrase = "phrase of 6 letters, 15 needed",
          .readings = "2 readings, 1 with the same leftover letters: TO -> IS, IS -> TO",
          .verdict = PuzzleVerdict::kNeedsPhrase,
          .phrase_needed = 15};
}

TEST(CheckViewTest, ABlockHeadsItsFindingsWithTheNumberTheQuotationAndTheVerdict) {
  EXPECT_EQ(
      check_block(laid_out_puzzle(), 80),
      (Lines{"Puzzle 3: \"TO BE OR NOT ...\" needs a phrase of 15 letters", "    fits",
             "    3 rows, 15 columns, 15 phrase letters", "    phrase of 6 letters, 15 needed",
             "    2 readings, 1 with the same leftover letters: TO -> IS, IS -> TO"}));
  // A quotation that could not be laid out has no layout and no readings to show.
  const CheckedPuzzle too_short = {.number = 12,
                                   .quotation_start = "A B C",
                                   .fit = "too short: 5 of at least 31 characters",
                                   .layout = "-",
                                   .phrase = "no phrase",
                                   .readings = "-",
                                   .verdict = PuzzleVerdict::kDoesNotFit};
  // A field of "-" loses its line instead of printing a dash, so this block has a heading and two
  // findings where a full one has four. The verdict kDoesNotFit puts no letter count in the
  // heading.
  EXPECT_EQ(check_block(too_short, 80),
            (Lines{"Puzzle 12: \"A B C\" does not fit",
                   "    too short: 5 of at least 31 characters", "    no phrase"}));
}

// A continued heading is indented by 2 and a continued finding by 6, two more than the line it
// continues. The width is inclusive: "    2 readings, 1 with the same leftover" fills exactly 40
// columns, while "letters" after "15 phrase" would end in column 41 and moves down.
TEST(CheckViewTest, EveryLineKeepsToTheWidthAndBreaksAtASpace) {
  EXPECT_EQ(check_block(laid_out_puzzle(), 40),
            (Lines{"Puzzle 3: \"TO BE OR NOT ...\" needs a", "  phrase of 15 letters", "    fits",
                   "    3 rows, 15 columns, 15 phrase", "      letters",
                   "    phrase of 6 letters, 15 needed", "    2 readings, 1 with the same leftover",
                   "      letters: TO -> IS, IS -> TO"}));
  // A word longer than a line is broken where the line ends; so is a line narrower than the
  // narrowest block, which is taken as 20 columns.
  CheckedPuzzle long_word = laid_out_puzzle();
  // At 20 columns the indent of 6 leaves 14 for text, so the 30 letters split into 14, 14 and 2.
  // The long word starts on a line of its own and does not fill up the rest of the "list:" line.
  long_word.readings = "not in the word list: " + std::string(30, 'W');
  const Lines lines = check_block(long_word, 10);
  // Taking end() - 5 from a shorter vector would be undefined, so the test has to stop here first.
  // The readings come last in a block, which is why the last five lines are theirs.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
            (Lines{"    not in the word", "      list:", "      WWWWWWWWWWWWWW",
                   "      WWWWWWWWWWWWWW", "      WW"}));
}

TEST(CheckViewTest, WhatCameFromTheFileIsShownAsEscapesAndEachCharacterTakesOneColumn) {
  CheckedPuzzle from_file = laid_out_puzzle();
  // ESC followed by [2J clears a terminal's screen. Only the ESC byte needs an escape; the
  // printable characters after it stay as they are.
  from_file.quotation_start = "\x1b[2JTO BE ...";
  // These three bytes are the UTF-8 form of U+202E, which reverses the direction of the text after
  // it. It is shown by its code point, as one escape and not three.
  from_file.readings = "one reading; not in the word list: \xE2\x80\xAEOT";
  const Lines lines = check_block(from_file, 80);
  EXPECT_EQ(lines.front(), "Puzzle 3: \"\\x1b[2JTO BE ...\" needs a phrase of 15 letters");
  EXPECT_EQ(lines.back(), "    one reading; not in the word list: \\u202eOT");
  // Letters of two bytes each still take one column: ten of them fit a line of ten.
  EXPECT_EQ(wrap_text("\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89 \xC3\x89\xC3\x89\xC3\x89\xC3\x89",
                      10, 0, 0),
            (Lines{"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89 \xC3\x89\xC3\x89\xC3\x89\xC3\x89"}));
  // Eight bytes, four letters, no space: the break falls after two whole letters. A width counted
  // in bytes would put one letter on each line.
  EXPECT_EQ(wrap_text("\xC3\x89\xC3\x89\xC3\x89\xC3\x89", 2, 0, 0),
            (Lines{"\xC3\x89\xC3\x89", "\xC3\x89\xC3\x89"}));
}

TEST(CheckViewTest, TheSummaryCountsEachPuzzleOnceByWhatKeepsItFromBeingReady) {
  struct SummaryCase {
    std::vector<std::pair<PuzzleVerdict, int>> puzzles;  // the verdict and the phrase needed
    bool readings_checked;
    std::int64_t errors;
    std::string line;
  };
  using V = PuzzleVerdict;
  // The ready count is given even at 0, while other groups appear only when they have a puzzle, in
  // a fixed order whatever the order of adding. A phrase length is named only if all the puzzles
  // that need one agree: 14 and 14 give "14 letters", but 14, 9 and 14 give "another length".
  const SummaryCase cases[] = {
      {{{V::kReady, 9},
        {V::kNeedsPhrase, 14},
        {V::kReady, 7},
        {V::kSameLeftover, 8},
        {V::kReady, 6}},
       true,
       0,
       "5 puzzles: 3 ready, 1 needs a phrase of 14 letters, 1 reads another way with the same "
       "leftover letters"},
      {{{V::kReady, 9}}, true, 0, "1 puzzle: 1 ready"},
      {{{V::kNeedsPhrase, 14}, {V::kNeedsPhrase, 14}},
       true,
       0,
       "2 puzzles: 0 ready, 2 need a phrase of 14 letters"},
      {{{V::kNeedsPhrase, 14}, {V::kNeedsPhrase, 9}, {V::kNeedsPhrase, 14}},
       true,
       0,
       "3 puzzles: 0 ready, 3 need a phrase of another length"},
      {{{V::kUndecided, 5},
        {V::kDoesNotFit, 0},
        {V::kSameLeftover, 8},
        {V::kDoesNotFit, 0},
        {V::kSameLeftover, 8}},
       true,
       0,
       "5 puzzles: 0 ready, 2 do not fit, 2 read another way with the same leftover letters, 1 "
       "undecided"},
      {{{V::kReady, 9}, {V::kDoesNotFit, 0}},
       false,
       1,
       "2 puzzles: 1 ready, 1 does not fit; readings not checked: no word list; 1 error in the "
       "file"},
      {{{V::kReady, 9}}, true, 1200, "1 puzzle: 1 ready; 1200 errors in the file"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.line);
    CheckSummary summary;
    bool all_ready = true;
    for (const auto& [verdict, needed] : c.puzzles) {
      CheckedPuzzle puzzle;
      puzzle.verdict = verdict;
      puzzle.phrase_needed = needed;
      summary.add(puzzle);
      all_ready = all_ready && verdict == V::kReady;
    }
    // The word list and the errors are no part of the summary's state; they are handed over only
    // when the line is made. So all_ready rests on the verdicts alone, and stays true in the case
    // with 1200 errors.
    EXPECT_EQ(summary.line(c.readings_checked, c.errors), c.line);
    EXPECT_EQ(summary.puzzles(), static_cast<int>(c.puzzles.size()));
    EXPECT_EQ(summary.all_ready(), all_ready);
  }
}

}  // namespace
}  // namespace olvarine::cli
