/*
 * Fills the board cells of a source record from its layout rows and its phrase.
 * fill_quotation_cells writes board rows 1 to row_count with the letters hidden; fill_letter_rows
 * writes the rows from 5 on with the same letters reordered within their column, then puts the
 * phrase's letters into the gaps. build_phrase_cells lays out the phrase by itself and relies on
 * fill_letter_rows having stripped its spaces. Rows, columns and table entries count from 1.
 */
#include "layout/board_generation.h"

#include <array>
#include <cstdint>
#include <string>

#include "files/board.h"
#include "files/source_record.h"
#include "strings/string_operations.h"

namespace olvarine::layout {

namespace {

// Entry k gives, for letter row 1, 2, 3 (and 4), the quotation row whose letter goes there.
constexpr std::array<std::array<int, 3>, 6> kThreeRowPermutations = {{
    {3, 2, 1},
    {2, 1, 3},
    {1, 3, 2},
    {3, 1, 2},
    {2, 3, 1},
    {1, 2, 3},
}};
// An entry holds each row number once, so a column keeps its letters and only their order changes.
// The last entry leaves the column in quotation order.
constexpr std::array<std::array<int, 4>, 8> kFourRowPermutations = {{
    {4, 3, 2, 1},
    {3, 2, 1, 4},
    {2, 1, 4, 3},
    {1, 4, 3, 2},
    {4, 1, 2, 3},
    {3, 4, 1, 2},
    {2, 3, 4, 1},
    {1, 2, 3, 4},
}};

constexpr std::uint8_t kSpace = ' ';

int permutation_entry_count(int row_count) {
  return row_count == 3 ? static_cast<int>(kThreeRowPermutations.size())
                        : static_cast<int>(kFourRowPermutations.size());
}

// For three rows, entry 4 and letter row 1 give 3, so the letter comes from quotation row 3. An
// entry outside 1 to permutation_entry_count would index past the table.
int permuted_row(int row_count, int entry, int letter_row) {
  auto k = static_cast<std::size_t>(entry - 1);
  auto r = static_cast<std::size_t>(letter_row - 1);
  return row_count == 3 ? kThreeRowPermutations[k][r] : kFourRowPermutations[k][r];
}

// Character c of layout row r; a row shorter than the board reads as spaces past its end.
std::uint8_t layout_character(const files::SourceRecord& record, int row, int column) {
  const auto& layout_row = record.layout_rows[static_cast<std::size_t>(row - 1)];
  if (column > static_cast<int>(layout_row.length())) return kSpace;
  // The column is used as it stands, without the minus one that the row needs, because the first
  // character is at index 1 of bytes().
  return layout_row.bytes()[static_cast<std::size_t>(column)];
}

// The source row of a cell is play state: generation leaves it alone.
void set_cell(files::BoardCell& cell, int screen_column, int screen_row, std::uint8_t key_letter,
              std::uint8_t shown_letter) {
  cell.screen_column = static_cast<std::uint8_t>(screen_column);
  cell.screen_row = static_cast<std::uint8_t>(screen_row);
  cell.key_letter = key_letter;
  cell.shown_letter = shown_letter;
  cell.highlight = 0;
}

// Needs the letter rows freshly filled, since a gap is recognised by its space as key letter. A
// filled gap no longer matches, and letters left over once the gaps run out are dropped.
void place_phrase_letters(files::SourceRecord& record) {
  std::string phrase = record.phrase.str();
  std::size_t next = 0;
  for (int c = 1; c <= record.column_count; ++c) {
    for (int r = 1; r <= record.row_count; ++r) {
      files::BoardCell& cell = record.cell(c, r + 4);
      if (cell.key_letter != kSpace || next >= phrase.size()) continue;
      cell.key_letter = static_cast<std::uint8_t>(phrase[next++]);
      cell.shown_letter = cell.key_letter;
    }
  }
}

}  // namespace

int grid_left_column(int column_count) { return (kScreenColumns - 2 * column_count) / 2; }

// With 38 columns the left grid line is at 2, so column 1 stands at 3 and column 38 at 77.
int cell_screen_column(int column_count, int column) {
  return grid_left_column(column_count) - 1 + 2 * column;
}

// Three rows stand at 5, 7 and 9, four rows at 4, 6, 8 and 10.
int quotation_screen_row(int row_count, int row) {
  return (row_count == 3 ? 5 : 4) + 2 * (row - 1);
}

// Three rows stand at 11, 13 and 15, four rows at 12, 14, 16 and 18.
int letter_screen_row(int row_count, int letter_row) {
  return (row_count == 3 ? 11 : 12) + 2 * (letter_row - 1);
}

// A phrase of 10 letters runs from column 30 to column 48.
int phrase_cell_screen_column(int phrase_length, int index) {
  return 38 - phrase_length + 2 * index;
}

bool has_board_shape(const files::SourceRecord& record) {
  bool rows_fit = record.row_count == 3 || record.row_count == 4;
  bool columns_fit = record.column_count >= 0 && record.column_count <= files::kBoardColumns;
  return rows_fit && columns_fit;
}

bool fill_quotation_cells(files::SourceRecord& record) {
  if (!has_board_shape(record)) return false;
  const int row_count = record.row_count;
  const int column_count = record.column_count;
  for (int r = 1; r <= row_count; ++r) {
    for (int c = 1; c <= column_count; ++c) {
      std::uint8_t key_letter = layout_character(record, r, c);
      std::uint8_t shown_letter = key_letter == kSpace ? files::kGapBlock : kSpace;
      set_cell(record.cell(c, r), cell_screen_column(column_count, c),
               quotation_screen_row(row_count, r), key_letter, shown_letter);
    }
  }
  return true;
}

bool fill_letter_rows(files::SourceRecord& record, StartIndexGenerator& generator) {
  if (!has_board_shape(record)) return false;
  const int row_count = record.row_count;
  const int column_count = record.column_count;
  const int entry_count = permutation_entry_count(row_count);
  // Drawn after the shape check, so that a refused record uses up no start index. The value must
  // lie in 1 to entry_count.
  int entry = generator.next_start_index(entry_count);
  for (int c = 1; c <= column_count; ++c) {
    for (int r = 1; r <= row_count; ++r) {
      std::uint8_t letter = layout_character(record, permuted_row(row_count, entry, r), c);
      set_cell(record.cell(c, r + 4), cell_screen_column(column_count, c),
               letter_screen_row(row_count, r), letter, letter);
    }
    // Steps to the next entry and wraps from the last to the first: with six entries, 5 gives 6
    // and 6 gives 1.
    entry = entry % entry_count + 1;
  }
  // The spaces must go before the letters are placed, since a space put into a gap would use up
  // that gap and leave it empty.
  record.phrase.assign(strings::remove_spaces(record.phrase.str()));
  place_phrase_letters(record);
  return true;
}

// Cells past the phrase's length keep what they held before; phrase_length tells how many are in
// use.
void build_phrase_cells(files::SourceRecord& record) {
  const std::string phrase = record.phrase.str();
  const int length = static_cast<int>(phrase.size());
  for (int i = 1; i <= length; ++i) {
    auto key_letter = static_cast<std::uint8_t>(phrase[static_cast<std::size_t>(i - 1)]);
    std::uint8_t shown_letter = key_letter == kSpace ? files::kGapBlock : kSpace;
    set_cell(record.phrase_cells[static_cast<std::size_t>(i - 1)],
             phrase_cell_screen_column(length, i), kPhraseScreenRow, key_letter, shown_letter);
  }
  record.phrase_length = static_cast<std::int16_t>(length);
}

}  // namespace olvarine::layout
