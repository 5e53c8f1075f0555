// The play record: one puzzle ready to be drawn and played, with the player's position (2502 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "files/board.h"
#include "files/short_string.h"

namespace olvarine::files {

inline constexpr std::size_t kPlayRecordSize = 2502;

struct PlayRecord {
  std::int16_t column_count = 0;
  std::int16_t row_count = 0;
  ShortString<50> description;  // the clue; the author's name in the header record
  Board board;
  ShortString<50> completion_line;
  std::uint16_t reserved = 0;
  PhraseCells phrase_cells{};

  BoardCell& cell(int column, int row) { return board.cell(column, row); }
  const BoardCell& cell(int column, int row) const { return board.cell(column, row); }
  bool operator==(const PlayRecord&) const = default;
};

using PlayRecordBytes = std::array<std::uint8_t, kPlayRecordSize>;

PlayRecord decode_play_record(std::span<const std::uint8_t, kPlayRecordSize> bytes);
PlayRecordBytes encode_play_record(const PlayRecord& record);

}  // namespace olvarine::files
