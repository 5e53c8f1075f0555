// The source record: one puzzle as the author entered it (2800 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "files/board.h"
#include "files/record_sizes.h"
#include "files/short_string.h"

namespace olvarine::files {

struct SourceRecord {
  ShortString<50> quotation_line_1;
  ShortString<50> quotation_line_2;
  std::array<ShortString<38>, 4> layout_rows;  // layout row r is layout_rows[r - 1]
  std::int16_t column_count = 0;
  std::int16_t row_count = 0;
  ShortString<50> description;  // the clue; the author's name in the header record
  Board board;
  ShortString<50> completion_line;
  std::int16_t phrase_length = 0;
  PhraseCells phrase_cells{};
  ShortString<38> phrase;
  std::uint8_t deleted_mark = 0;

  BoardCell& cell(int column, int row) { return board.cell(column, row); }
  const BoardCell& cell(int column, int row) const { return board.cell(column, row); }
  bool operator==(const SourceRecord&) const = default;
};

using SourceRecordBytes = std::array<std::uint8_t, kSourceRecordSize>;

SourceRecord decode_source_record(std::span<const std::uint8_t, kSourceRecordSize> bytes);
SourceRecordBytes encode_source_record(const SourceRecord& record);

}  // namespace olvarine::files
