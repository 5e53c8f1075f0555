// The play record: one puzzle ready to be drawn and played, with the player's position (2502
// bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "files/board.h"
#include "files/record_sizes.h"
#include "files/short_string.h"

namespace olvarine::files {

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

// The rows in use: quotation rows 1..R and letter rows 5..R+4, with R kept to 0..4 and the column
// count to 0..38, so that a damaged count never leads outside the board.
int used_columns(const PlayRecord& record);
int used_quotation_rows(const PlayRecord& record);
inline constexpr int kFirstLetterRow = 5;

// The first letter row of the column, from the top, whose cell shows the letter; 0 when none does.
int first_letter_slot_showing(const PlayRecord& record, int column, std::uint8_t letter);

// Whether two records are the same puzzle, whatever position each holds: the same column and row
// counts, description and quotation letters (the key letters of the quotation rows), which play
// never changes. The hash is of exactly these, so that equal puzzles have equal hashes wherever
// their files put them.
bool same_puzzle(const PlayRecord& a, const PlayRecord& b);
std::uint64_t puzzle_content_hash(const PlayRecord& record);

// Clears the highlight flag of every used cell; other cells keep what they hold.
void clear_highlight_flags(PlayRecord& record);
// Brings back the start position: every quotation cell shows a blank, or the gap block where its
// key letter is a blank; every letter-row cell shows its key letter. Source rows are left alone.
void restore_start_position(PlayRecord& record);

}  // namespace olvarine::files
