// The cat board of the play tests written as text, so that a table can show a whole position on
// three lines and a failing test shows what differs.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/moves.h"
#include "files/play_record.h"
#include "play/play_board_fixture.h"

namespace olvarine::board::testing {

// One line for each of the three rows k: "QQQQQ|SSSSS|LLLLL", the shown letters of quotation row k
// ('#' the gap block), the source rows of its cells ('.' for none) and the shown letters of letter
// row k. The cat board's quotation is "A CAT / IS ON / A MAT"; its columns hold I A A, Y S E,
// M S C, O A A and T N T from letter row 1 down.
using Position = std::array<std::string, 3>;
using Cells = std::vector<std::pair<int, int>>;  // (column, board row)

inline constexpr int kColumns = 5;

// The cat board at that position, the cells given highlighted.
inline files::PlayRecord cat_at(const Position& position, const Cells& highlighted = {}) {
  files::PlayRecord record = play::testing::cat_board();
  for (int k = 1; k <= 3; ++k) {
    const std::string& line = position[static_cast<std::size_t>(k - 1)];
    for (int c = 1; c <= kColumns; ++c) {
      const auto at = [&](int field) {
        return line.at(static_cast<std::size_t>(field * 6 + c - 1));
      };
      files::BoardCell& cell = record.cell(c, k);
      cell.shown_letter = at(0) == '#' ? files::kGapBlock : static_cast<std::uint8_t>(at(0));
      cell.source_row = at(1) == '.' ? 0 : static_cast<std::uint16_t>(at(1) - '0');
      record.cell(c, k + 4).shown_letter = static_cast<std::uint8_t>(at(2));
    }
  }
  for (const auto& [column, row] : highlighted) record.cell(column, row).highlight = 1;
  return record;
}

// The position of the cat board in the same text.
inline Position describe_board(const files::PlayRecord& record) {
  Position position;
  for (int k = 1; k <= 3; ++k) {
    std::string shown, sources, letters;
    for (int c = 1; c <= kColumns; ++c) {
      const files::BoardCell& cell = record.cell(c, k);
      shown += cell.shown_letter == files::kGapBlock ? '#' : static_cast<char>(cell.shown_letter);
      sources += cell.source_row == 0 ? '.' : static_cast<char>('0' + cell.source_row % 10);
      letters += static_cast<char>(record.cell(c, k + 4).shown_letter);
    }
    position[static_cast<std::size_t>(k - 1)] = shown + "|" + sources + "|" + letters;
  }
  return position;
}

// Every used cell whose highlight flag is set, column by column.
inline Cells highlighted_cells(const files::PlayRecord& record) {
  Cells cells;
  for (int c = 1; c <= files::kBoardColumns; ++c) {
    for (int r = 1; r <= files::kBoardRows; ++r) {
      if (record.cell(c, r).highlight != 0) cells.emplace_back(c, r);
    }
  }
  return cells;
}

inline std::string describe_player(const Player& player) {
  return "cursor (" + std::to_string(player.cursor_column) + ", " +
         std::to_string(player.cursor_row) + "), hand '" +
         std::string(1, static_cast<char>(player.hand_letter)) + "' from row " +
         std::to_string(player.hand_row) + (player.practice ? ", practice" : "");
}

}  // namespace olvarine::board::testing
