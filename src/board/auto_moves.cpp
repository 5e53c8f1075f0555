/*
 * Plans and carries out the automatic filling of a play record's quotation. The rows are cut into
 * words, the words are put in order by length, and each word is turned into steps that show its
 * letters and then place them. Applying a step changes only the record and returns what to redraw;
 * the step's pause is left to the caller.
 */
#include "board/auto_moves.h"

namespace olvarine::board {
namespace {

constexpr int kPasses = 5;
constexpr std::uint16_t kShowLetterPause = 1000;
constexpr std::uint16_t kBeforePlacingPause = 500;
constexpr std::uint16_t kPlaceLetterPause = 200;
constexpr std::uint16_t kAfterWordPause = 500;

// Pass p takes the words of length p, the last pass every word longer than the one before.
bool taken_in_pass(const WordEntry& word, int pass) {
  return pass < kPasses ? word.length == pass : word.length >= kPasses;
}

}  // namespace

// Two spaces in a row, or a space in the last used column, yield an entry of length 0, which
// auto_mode_order drops because no pass takes it.
std::vector<WordEntry> build_word_list(const files::PlayRecord& record) {
  std::vector<WordEntry> words;
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    WordEntry word{0, 1, row};
    for (int column = 1; column <= files::used_columns(record); ++column) {
      if (record.cell(column, row).key_letter == ' ') {
        words.push_back(word);
        word = WordEntry{0, column + 1, row};
      } else {
        ++word.length;
      }
    }
    // The row's end closes its last word, so a word never runs on into the next row.
    words.push_back(word);
  }
  return words;
}

// Words of one pass keep their reading order: lengths 3, 7, 1, 5 come out as 1, 3, 7, 5.
std::vector<WordEntry> auto_mode_order(const std::vector<WordEntry>& words) {
  std::vector<WordEntry> order;
  for (int pass = 1; pass <= kPasses; ++pass) {
    for (const WordEntry& word : words) {
      if (taken_in_pass(word, pass)) order.push_back(word);
    }
  }
  return order;
}

std::vector<AutoStep> fill_word(const WordEntry& word) {
  using Move = AutoStep::Move;
  std::vector<AutoStep> steps;
  const int end = word.start_column + word.length;
  for (int column = word.start_column; column < end; ++column) {
    steps.push_back({Move::kShowLetter, column, word.row, kShowLetterPause});
  }
  // Pause steps carry column and row 0, which take_auto_step never uses to look up a cell.
  steps.push_back({Move::kPauseOnly, 0, 0, kBeforePlacingPause});
  for (int column = word.start_column; column < end; ++column) {
    steps.push_back({Move::kPlaceLetter, column, word.row, kPlaceLetterPause});
  }
  steps.push_back({Move::kPauseOnly, 0, 0, kAfterWordPause});
  return steps;
}

Change take_auto_step(files::PlayRecord& record, const AutoStep& step) {
  switch (step.move) {
    case AutoStep::Move::kShowLetter: return show_letter(record, step.column, step.row);
    case AutoStep::Move::kPlaceLetter: return place_letter(record, step.column, step.row);
    case AutoStep::Move::kPauseOnly: break;
  }
  return {};
}

Change show_letter(files::PlayRecord& record, int column, int row) {
  files::BoardCell& cell = record.cell(column, row);
  cell.highlight = 1;
  // Slot 0 means none was found, and then only the quotation cell is highlighted.
  if (int slot = files::first_letter_slot_showing(record, column, cell.key_letter)) {
    record.cell(column, slot).highlight = 1;
  }
  return {{column_redraw(column)}};
}

Change place_letter(files::PlayRecord& record, int column, int row) {
  record.cell(column, row).highlight = 0;
  // Undoes the slot highlight that show_letter set, provided both calls settle on the same slot.
  if (int slot = take_key_letter(record, column, row)) record.cell(column, slot).highlight = 0;
  return {{column_redraw(column)}};
}

}  // namespace olvarine::board
