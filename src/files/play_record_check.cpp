#include "files/play_record_check.h"

namespace olvarine::files {
namespace {

bool on_screen(const BoardCell& cell) {
  return cell.screen_column >= 1 && cell.screen_column <= kScreenColumns && cell.screen_row >= 1 &&
         cell.screen_row <= kScreenRows;
}

// Play reads the source row of a quotation cell to send a letter back to its slot; letter-row
// cells never have theirs read.
bool column_is_sound(const PlayRecord& record, int column) {
  int rows = record.row_count;
  for (int r = 1; r <= rows; ++r) {
    const BoardCell& quotation_cell = record.cell(column, r);
    const BoardCell& letter_cell = record.cell(column, r + kFirstLetterRow - 1);
    if (!on_screen(quotation_cell) || !on_screen(letter_cell)) return false;
    int source_row = quotation_cell.source_row;
    bool is_used_letter_row = source_row >= kFirstLetterRow && source_row < kFirstLetterRow + rows;
    if (source_row != 0 && !is_used_letter_row) return false;
  }
  return true;
}

}  // namespace

bool is_playable(const PlayRecord& record) {
  if (record.column_count < 1 || record.column_count > kBoardColumns) return false;
  if (record.row_count != 3 && record.row_count != 4) return false;
  if (!record.description.length_in_capacity() || !record.completion_line.length_in_capacity()) {
    return false;
  }
  for (int c = 1; c <= record.column_count; ++c) {
    if (!column_is_sound(record, c)) return false;
  }
  return true;
}

}  // namespace olvarine::files
