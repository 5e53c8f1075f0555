/*
 * Copies board cells between memory and the packed bytes of a record. The board and phrase
 * functions work out where each cell starts and leave its bytes to decode_cell and encode_cell.
 * Each encoder mirrors its decoder, so an offset changed on one side must change on the other.
 */
#include "files/board.h"

#include "files/field_codecs.h"

namespace olvarine::files {

BoardCell decode_cell(std::span<const std::uint8_t> bytes, std::size_t offset) {
  BoardCell cell;
  cell.screen_column = bytes[offset];
  cell.screen_row = bytes[offset + 1];
  cell.key_letter = bytes[offset + 2];
  cell.shown_letter = bytes[offset + 3];
  // Low byte first: row 300 is stored as 44, then 1.
  cell.source_row = read_u16(bytes, offset + 4);
  cell.highlight = bytes[offset + 6];
  return cell;
}

void encode_cell(const BoardCell& cell, std::span<std::uint8_t> bytes, std::size_t offset) {
  bytes[offset] = cell.screen_column;
  bytes[offset + 1] = cell.screen_row;
  bytes[offset + 2] = cell.key_letter;
  bytes[offset + 3] = cell.shown_letter;
  write_u16(bytes, offset + 4, cell.source_row);
  bytes[offset + 6] = cell.highlight;
}

Board decode_board(std::span<const std::uint8_t> bytes, std::size_t offset) {
  Board board;
  for (int c = 1; c <= kBoardColumns; ++c) {
    for (int r = 1; r <= kBoardRows; ++r) {
      // 56 is a column of 8 cells of 7 bytes and must follow kBoardRows and kCellSize: cell (2, 3)
      // starts 56 + 14 = 70 bytes past offset.
      board.cell(c, r) = decode_cell(bytes, offset + 56 * (c - 1) + kCellSize * (r - 1));
    }
  }
  return board;
}

void encode_board(const Board& board, std::span<std::uint8_t> bytes, std::size_t offset) {
  for (int c = 1; c <= kBoardColumns; ++c) {
    for (int r = 1; r <= kBoardRows; ++r) {
      encode_cell(board.cell(c, r), bytes, offset + 56 * (c - 1) + kCellSize * (r - 1));
    }
  }
}

PhraseCells decode_phrase_cells(std::span<const std::uint8_t> bytes, std::size_t offset) {
  PhraseCells cells;
  for (std::size_t i = 0; i < cells.size(); ++i)
    cells[i] = decode_cell(bytes, offset + kCellSize * i);
  return cells;
}

void encode_phrase_cells(const PhraseCells& cells, std::span<std::uint8_t> bytes,
                         std::size_t offset) {
  // The last cell, i = 37, starts 259 bytes past offset and ends the 266.
  for (std::size_t i = 0; i < cells.size(); ++i)
    encode_cell(cells[i], bytes, offset + kCellSize * i);
}

}  // namespace olvarine::files
