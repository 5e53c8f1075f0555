// Small boards for the play tests, laid out where board generation puts them.
#pragma once

#include <string>
#include <vector>

#include "files/play_record.h"

namespace olvarine::play::testing {

// quotation_rows: R strings of C characters, a blank for a gap between words. letter_rows: R
// strings of C characters, letter row k of every column. The board is at its start position.
inline files::PlayRecord make_board(const std::vector<std::string>& quotation_rows,
                                    const std::vector<std::string>& letter_rows,
                                    const std::string& description = "A clue",
                                    const std::string& completion_line = "spell it.") {
  files::PlayRecord record;
  const int rows = static_cast<int>(quotation_rows.size());
  const int columns = static_cast<int>(quotation_rows.front().size());
  record.column_count = static_cast<std::int16_t>(columns);
  record.row_count = static_cast<std::int16_t>(rows);
  record.description = description;
  record.completion_line = completion_line;
  const int x0 = (80 - 2 * columns) / 2;
  const int y1 = rows == 4 ? 3 : 4;
  const int y2 = y1 + 2 * rows;
  for (int c = 1; c <= columns; ++c) {
    for (int k = 1; k <= rows; ++k) {
      files::BoardCell& quotation = record.cell(c, k);
      quotation.screen_column = static_cast<std::uint8_t>(x0 + 2 * c - 1);
      quotation.screen_row = static_cast<std::uint8_t>(y1 + 2 * k - 1);
      quotation.key_letter = static_cast<std::uint8_t>(quotation_rows[k - 1][c - 1]);
      quotation.shown_letter = quotation.key_letter == ' ' ? files::kGapBlock : ' ';
      files::BoardCell& letter = record.cell(c, k + 4);
      letter.screen_column = quotation.screen_column;
      letter.screen_row = static_cast<std::uint8_t>(y2 + 2 * k - 1);
      letter.key_letter = static_cast<std::uint8_t>(letter_rows[k - 1][c - 1]);
      letter.shown_letter = letter.key_letter;
    }
  }
  return record;
}

// "A CAT / IS ON / A MAT" over five columns; the letters left over spell YES.
// Column 1 holds I, A, A; column 2 Y, S, E; column 3 M, S, C; column 4 O, A, A; column 5 T, N, T.
inline files::PlayRecord cat_board() {
  return make_board({"A CAT", "IS ON", "A MAT"}, {"IYMOT", "ASSAN", "AECAT"}, "Cats at rest",
                    "answer the question.");
}

}  // namespace olvarine::play::testing
