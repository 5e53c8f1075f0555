// Small puzzle records and files made with the codecs, for the tests of files/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_bytes.h"
#include "files/play_record.h"
#include "files/source_record.h"

namespace olvarine::testing {

// A three-row puzzle of five columns laid out as board generation lays it out, its letters and
// texts made from the number so that every puzzle differs.
inline files::SourceRecord sample_source_record(int number) {
  files::SourceRecord record;
  const int columns = 5;
  const int rows = 3;
  record.column_count = columns;
  record.row_count = rows;
  record.description = "Puzzle number " + std::to_string(number);
  record.completion_line = "spell the answer " + std::to_string(number) + ".";
  record.quotation_line_1 = "LINE OF PUZZLE " + std::to_string(number);
  record.phrase = "AB";
  record.phrase_length = 2;
  int x0 = (80 - 2 * columns) / 2;
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      auto letter = static_cast<std::uint8_t>('A' + (number * 7 + c * 3 + r) % 26);
      bool gap = (c == 2 && r == 2) || (c == 4 && r == 1);
      files::BoardCell& quotation = record.cell(c, r);
      quotation.screen_column = static_cast<std::uint8_t>(x0 - 1 + 2 * c);
      quotation.screen_row = static_cast<std::uint8_t>(5 + 2 * (r - 1));
      quotation.key_letter = gap ? ' ' : letter;
      quotation.shown_letter = gap ? files::kGapBlock : ' ';
      files::BoardCell& slot = record.cell(c, r + 4);
      slot.screen_column = quotation.screen_column;
      slot.screen_row = static_cast<std::uint8_t>(11 + 2 * (r - 1));
      slot.key_letter = letter;
      slot.shown_letter = letter;
    }
  }
  for (int i = 1; i <= 2; ++i) {
    files::BoardCell& cell = record.phrase_cells[static_cast<std::size_t>(i - 1)];
    cell.screen_column = static_cast<std::uint8_t>(38 - 2 + 2 * i);
    cell.screen_row = 13;
    cell.key_letter = static_cast<std::uint8_t>('A' + i - 1);
    cell.shown_letter = ' ';
  }
  return record;
}

// Record 0 as the author step leaves it: zero bytes and the author's name.
inline files::SourceRecord source_header(const std::string& author) {
  files::SourceRecord header;
  header.description = author;
  return header;
}

inline std::vector<std::uint8_t> source_file_bytes(
    const std::vector<files::SourceRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const files::SourceRecord& record : records) {
    append_bytes(bytes, files::encode_source_record(record));
  }
  return bytes;
}

inline std::vector<std::uint8_t> play_file_bytes(const std::vector<files::PlayRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const files::PlayRecord& record : records)
    append_bytes(bytes, files::encode_play_record(record));
  return bytes;
}

}  // namespace olvarine::testing
