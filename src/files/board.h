// The cells of a board, shared by play records and source records.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace olvarine::files {

inline constexpr int kBoardColumns = 38;
inline constexpr int kBoardRows = 8;
inline constexpr int kPhraseCells = 38;
// Bytes of a cell in a record: five single bytes and one two-byte number. Not sizeof(BoardCell),
// which padding can make larger.
inline constexpr std::size_t kCellSize = 7;
inline constexpr std::size_t kBoardSize = kBoardColumns * kBoardRows * kCellSize;  // 2128
inline constexpr std::size_t kPhraseCellsSize = kPhraseCells * kCellSize;          // 266
inline constexpr std::uint8_t kGapBlock = 219;

struct BoardCell {
  std::uint8_t screen_column = 0;
  std::uint8_t screen_row = 0;
  std::uint8_t key_letter = 0;
  std::uint8_t shown_letter = 0;
  std::uint16_t source_row = 0;
  std::uint8_t highlight = 0;
  bool operator==(const BoardCell&) const = default;
};

// Board cell (c, r), c = 1..38, r = 1..8; the 8 cells of a column lie together in the record.
class Board {
 public:
  // at() throws std::out_of_range outside the array but sees only the combined index, so callers
  // keep row in 1..8: (1, 9) would give 8, the index of (2, 1).
  BoardCell& cell(int column, int row) { return cells_.at(index(column, row)); }
  const BoardCell& cell(int column, int row) const { return cells_.at(index(column, row)); }
  bool operator==(const Board&) const = default;

 private:
  // Turns the 1-based pair into a 0-based place, column by column: (2, 3) gives 8 + 2 = 10, and
  // (38, 8) gives 303, the last.
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>((column - 1) * kBoardRows + (row - 1));
  }
  std::array<BoardCell, kBoardColumns * kBoardRows> cells_{};
};

using PhraseCells = std::array<BoardCell, kPhraseCells>;

// For both cell codecs, bytes must hold kCellSize bytes from offset on.
BoardCell decode_cell(std::span<const std::uint8_t> bytes, std::size_t offset);
void encode_cell(const BoardCell& cell, std::span<std::uint8_t> bytes, std::size_t offset);
// A whole board takes kBoardSize bytes from offset on, which bytes must hold.
Board decode_board(std::span<const std::uint8_t> bytes, std::size_t offset);
void encode_board(const Board& board, std::span<std::uint8_t> bytes, std::size_t offset);
PhraseCells decode_phrase_cells(std::span<const std::uint8_t> bytes, std::size_t offset);
void encode_phrase_cells(const PhraseCells& cells, std::span<std::uint8_t> bytes,
                         std::size_t offset);

}  // namespace olvarine::files
