/*
 * Translates play records between their 2502-byte disk form and PlayRecord, and works on the
 * puzzle inside. Decoding and encoding share one set of offsets, so both directions agree on the
 * layout. The counts are decoded as they stand, even when damaged; the loops over the board take
 * their bounds from used_columns and used_quotation_rows, which clamp them. Telling puzzles apart
 * rests on key letters, while clearing and restoring touch only highlights and shown letters.
 */
#include "files/play_record.h"

#include <algorithm>
#include <string>

#include "files/field_codecs.h"

namespace olvarine::files {
namespace {

constexpr std::size_t kColumnCountOffset = 0;
constexpr std::size_t kRowCountOffset = 2;
constexpr std::size_t kDescriptionOffset = 4;
constexpr std::size_t kBoardOffset = 55;
constexpr std::size_t kCompletionLineOffset = 2183;
constexpr std::size_t kReservedOffset = 2234;
constexpr std::size_t kPhraseCellsOffset = 2236;
// Each checked field must start where the one before it ends, or records would be read shifted:
// the description takes 51 bytes, so 4 + 51 = 55, and the completion line gives 2183 + 51 = 2234.
static_assert(kDescriptionOffset + ShortString<50>::kSize == kBoardOffset);
static_assert(kBoardOffset + kBoardSize == kCompletionLineOffset);
static_assert(kCompletionLineOffset + ShortString<50>::kSize == kReservedOffset);
static_assert(kPhraseCellsOffset + kPhraseCellsSize == kPlayRecordSize);

}  // namespace

PlayRecord decode_play_record(std::span<const std::uint8_t, kPlayRecordSize> bytes) {
  PlayRecord record;
  record.column_count = read_i16(bytes, kColumnCountOffset);
  record.row_count = read_i16(bytes, kRowCountOffset);
  decode_short_string(record.description, bytes, kDescriptionOffset);
  record.board = decode_board(bytes, kBoardOffset);
  decode_short_string(record.completion_line, bytes, kCompletionLineOffset);
  record.reserved = read_u16(bytes, kReservedOffset);
  record.phrase_cells = decode_phrase_cells(bytes, kPhraseCellsOffset);
  return record;
}

PlayRecordBytes encode_play_record(const PlayRecord& record) {
  // Starts from zeros, so a byte that no encoder writes is 0 and not leftover memory.
  PlayRecordBytes bytes{};
  write_i16(bytes, kColumnCountOffset, record.column_count);
  write_i16(bytes, kRowCountOffset, record.row_count);
  encode_short_string(record.description, bytes, kDescriptionOffset);
  encode_board(record.board, bytes, kBoardOffset);
  encode_short_string(record.completion_line, bytes, kCompletionLineOffset);
  write_u16(bytes, kReservedOffset, record.reserved);
  encode_phrase_cells(record.phrase_cells, bytes, kPhraseCellsOffset);
  return bytes;
}

int used_columns(const PlayRecord& record) {
  return std::clamp<int>(record.column_count, 0, kBoardColumns);
}

int used_quotation_rows(const PlayRecord& record) {
  // Row 5 already belongs to the letters, so a count of 9 gives 4 and one of -1 gives 0.
  return std::clamp<int>(record.row_count, 0, kFirstLetterRow - 1);
}

int first_letter_slot_showing(const PlayRecord& record, int column, std::uint8_t letter) {
  // With three quotation rows this searches rows 5, 6 and 7. The column is not clamped here: the
  // caller must pass one on the board.
  for (int row = kFirstLetterRow; row < kFirstLetterRow + used_quotation_rows(record); ++row) {
    if (record.cell(column, row).shown_letter == letter) return row;
  }
  return 0;
}

bool same_puzzle(const PlayRecord& a, const PlayRecord& b) {
  // The counts must be found equal first: the loops below take their bounds from a alone and use
  // them for b too.
  if (a.column_count != b.column_count || a.row_count != b.row_count ||
      a.description.str() != b.description.str()) {
    return false;
  }
  for (int row = 1; row <= used_quotation_rows(a); ++row) {
    for (int column = 1; column <= used_columns(a); ++column) {
      if (a.cell(column, row).key_letter != b.cell(column, row).key_letter) return false;
    }
  }
  return true;
}

std::uint64_t puzzle_content_hash(const PlayRecord& record) {
  // 64-bit FNV-1a: no secret to keep, only names to tell apart; a puzzle whose hash another
  // shares is still told apart by same_puzzle.
  std::uint64_t hash = 0xcbf29ce484222325u;
  auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3u;
  };
  for (std::int16_t count : {record.column_count, record.row_count}) {
    // Splitting the count by hand, low byte first, keeps the hash the same whatever the machine's
    // byte order: 300 adds 0x2C, then 0x01.
    add(static_cast<std::uint8_t>(count & 0xFF));
    add(static_cast<std::uint8_t>((count >> 8) & 0xFF));
  }
  const std::string description = record.description.str();
  // The length goes in first, so that characters moving between the description and the key
  // letters after it change what is hashed.
  add(static_cast<std::uint8_t>(description.size()));
  for (char c : description) add(static_cast<std::uint8_t>(c));
  for (int row = 1; row <= used_quotation_rows(record); ++row) {
    for (int column = 1; column <= used_columns(record); ++column) {
      add(record.cell(column, row).key_letter);
    }
  }
  return hash;
}

void clear_highlight_flags(PlayRecord& record) {
  int rows = used_quotation_rows(record);
  for (int c = 1; c <= used_columns(record); ++c) {
    for (int r = 1; r <= rows; ++r) {
      record.cell(c, r).highlight = 0;
      // The letter row paired with quotation row r lies four further down: 1 with 5, 4 with 8.
      record.cell(c, r + kFirstLetterRow - 1).highlight = 0;
    }
  }
}

void restore_start_position(PlayRecord& record) {
  int rows = used_quotation_rows(record);
  for (int c = 1; c <= used_columns(record); ++c) {
    for (int r = 1; r <= rows; ++r) {
      BoardCell& quotation_cell = record.cell(c, r);
      quotation_cell.shown_letter = quotation_cell.key_letter == ' ' ? kGapBlock : ' ';
      BoardCell& letter_cell = record.cell(c, r + kFirstLetterRow - 1);
      letter_cell.shown_letter = letter_cell.key_letter;
    }
  }
}

}  // namespace olvarine::files
