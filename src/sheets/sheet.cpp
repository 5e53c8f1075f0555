/*
 * Turns a play record into what one sheet shows, working on copies so that the caller's record
 * stays as it was. For a solution the quotation is filled in first, and the phrase is then read
 * from what remains in the letter rows. For a puzzle the phrase row is only blanks.
 */
#include "sheets/sheet.h"

#include "board/moves.h"
#include "pdf/sheet_document.h"

namespace olvarine::sheets {

files::PlayRecord solved_position(const files::PlayRecord& record) {
  files::PlayRecord solved = record;
  files::restore_start_position(solved);
  files::clear_highlight_flags(solved);
  int rows = files::used_quotation_rows(solved);
  for (int c = 1; c <= files::used_columns(solved); ++c) {
    for (int r = 1; r <= rows; ++r) {
      files::BoardCell& cell = solved.cell(c, r);
      // A gap has no letter to take, so it is left as the start position shows it.
      if (cell.key_letter == ' ') continue;
      // A letter that its column no longer shows is written in all the same: the sheet shows the
      // quotation whole.
      if (board::take_key_letter(solved, c, r) == 0) cell.shown_letter = cell.key_letter;
    }
  }
  return solved;
}

std::string letters_left_over(const files::PlayRecord& record) {
  std::string letters;
  int rows = files::used_quotation_rows(record);
  for (int c = 1; c <= files::used_columns(record); ++c) {
    // There are as many letter rows as quotation rows: with 3, the slots read are kFirstLetterRow
    // to kFirstLetterRow + 2.
    for (int r = files::kFirstLetterRow; r < files::kFirstLetterRow + rows; ++r) {
      std::uint8_t shown = record.cell(c, r).shown_letter;
      if (shown != ' ' && shown != 0) letters += static_cast<char>(shown);
    }
  }
  return letters;
}

int gap_count(const files::PlayRecord& record) {
  int gaps = 0;
  int rows = files::used_quotation_rows(record);
  for (int c = 1; c <= files::used_columns(record); ++c) {
    for (int r = 1; r <= rows; ++r) gaps += record.cell(c, r).key_letter == ' ' ? 1 : 0;
  }
  return gaps;
}

Sheet make_sheet(const files::PlayRecord& record, SheetKind kind) {
  Sheet sheet;
  sheet.kind = kind;
  if (kind == SheetKind::kSolution) {
    sheet.board = solved_position(record);
    sheet.phrase_row = letters_left_over(sheet.board);
  } else {
    sheet.board = record;
    files::restore_start_position(sheet.board);
    files::clear_highlight_flags(sheet.board);
    for (int c = 1; c <= files::used_columns(sheet.board); ++c) {
      for (int r = 1; r <= files::used_quotation_rows(sheet.board); ++r) {
        sheet.board.cell(c, r).source_row = 0;
      }
    }
    // Spaces rather than an empty string: each character becomes one entry of the phrase row, so
    // the length carries the number of gaps.
    sheet.phrase_row.assign(static_cast<std::size_t>(gap_count(record)), ' ');
  }
  return sheet;
}

std::vector<std::string> phrase_lines(const std::string& phrase_row) {
  std::vector<std::string> lines;
  constexpr std::size_t kEntries = pdf::kPhraseEntriesPerLine;
  // With n entries to a line, 2n + 1 entries give three lines, the last holding one; an empty row
  // gives no lines.
  for (std::size_t at = 0; at < phrase_row.size(); at += kEntries) {
    lines.push_back(phrase_row.substr(at, kEntries));
  }
  return lines;
}

}  // namespace olvarine::sheets
