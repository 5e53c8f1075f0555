/*
 * Converts a source record between its 2800 stored bytes and the SourceRecord struct. Decoding and
 * encoding use one table of offsets and visit the fields in the same order, so a field added or
 * moved in one function needs the same change in the other. The asserts tie parts of the table to
 * the field sizes and to the record size.
 */
#include "files/source_record.h"

#include "files/field_codecs.h"

namespace olvarine::files {
namespace {

// A ShortString<50> takes 51 bytes, its length byte included, so the second line starts at 51 and
// the layout rows at 51 + 51 = 102.
constexpr std::size_t kSourceQuotationLine1Offset = 0;
constexpr std::size_t kSourceQuotationLine2Offset = 51;
constexpr std::size_t kSourceLayoutRowsOffset = 102;  // four rows of 39 bytes
constexpr std::size_t kSourceColumnCountOffset = 258;
constexpr std::size_t kSourceRowCountOffset = 260;
constexpr std::size_t kSourceDescriptionOffset = 262;
constexpr std::size_t kSourceBoardOffset = 313;
constexpr std::size_t kSourceCompletionLineOffset = 2441;
constexpr std::size_t kSourcePhraseLengthOffset = 2492;
constexpr std::size_t kSourcePhraseCellsOffset = 2494;
constexpr std::size_t kSourcePhraseOffset = 2760;
constexpr std::size_t kSourceDeletedMarkOffset = 2799;
// Each assert checks that a field ends where the next one starts, here 102 + 4 * 39 = 258. The
// steps without an assert are sums to keep by hand, such as 258 + 2 = 260 for the column count and
// 2441 + 51 = 2492 for the completion line.
static_assert(kSourceLayoutRowsOffset + 4 * ShortString<38>::kSize == kSourceColumnCountOffset);
static_assert(kSourceDescriptionOffset + ShortString<50>::kSize == kSourceBoardOffset);
static_assert(kSourceBoardOffset + kBoardSize == kSourceCompletionLineOffset);
static_assert(kSourcePhraseCellsOffset + kPhraseCellsSize == kSourcePhraseOffset);
static_assert(kSourcePhraseOffset + ShortString<38>::kSize == kSourceDeletedMarkOffset);
static_assert(kSourceDeletedMarkOffset + 1 == kSourceRecordSize);

}  // namespace

// This function tests none of the values it decodes; is_sound_source_record does that before a
// record is shown.
SourceRecord decode_source_record(std::span<const std::uint8_t, kSourceRecordSize> bytes) {
  SourceRecord record;
  decode_short_string(record.quotation_line_1, bytes, kSourceQuotationLine1Offset);
  decode_short_string(record.quotation_line_2, bytes, kSourceQuotationLine2Offset);
  for (std::size_t r = 0; r < record.layout_rows.size(); ++r) {
    // The index starts at 0, so the last row, r = 3, starts at 102 + 3 * 39 = 219 and ends just
    // before the column count at 258.
    decode_short_string(record.layout_rows[r], bytes,
                        kSourceLayoutRowsOffset + r * ShortString<38>::kSize);
  }
  record.column_count = read_i16(bytes, kSourceColumnCountOffset);
  record.row_count = read_i16(bytes, kSourceRowCountOffset);
  decode_short_string(record.description, bytes, kSourceDescriptionOffset);
  record.board = decode_board(bytes, kSourceBoardOffset);
  decode_short_string(record.completion_line, bytes, kSourceCompletionLineOffset);
  record.phrase_length = read_i16(bytes, kSourcePhraseLengthOffset);
  record.phrase_cells = decode_phrase_cells(bytes, kSourcePhraseCellsOffset);
  decode_short_string(record.phrase, bytes, kSourcePhraseOffset);
  // The mark is kept as the raw byte, so a value other than 0 or 1 comes back unchanged when the
  // record is encoded again.
  record.deleted_mark = bytes[kSourceDeletedMarkOffset];
  return record;
}

SourceRecordBytes encode_source_record(const SourceRecord& record) {
  // The array starts as zeros, so a byte that no field covered would be written as 0 and not as
  // leftover memory.
  SourceRecordBytes bytes{};
  encode_short_string(record.quotation_line_1, bytes, kSourceQuotationLine1Offset);
  encode_short_string(record.quotation_line_2, bytes, kSourceQuotationLine2Offset);
  for (std::size_t r = 0; r < record.layout_rows.size(); ++r) {
    encode_short_string(record.layout_rows[r], bytes,
                        kSourceLayoutRowsOffset + r * ShortString<38>::kSize);
  }
  write_i16(bytes, kSourceColumnCountOffset, record.column_count);
  write_i16(bytes, kSourceRowCountOffset, record.row_count);
  encode_short_string(record.description, bytes, kSourceDescriptionOffset);
  encode_board(record.board, bytes, kSourceBoardOffset);
  encode_short_string(record.completion_line, bytes, kSourceCompletionLineOffset);
  write_i16(bytes, kSourcePhraseLengthOffset, record.phrase_length);
  encode_phrase_cells(record.phrase_cells, bytes, kSourcePhraseCellsOffset);
  encode_short_string(record.phrase, bytes, kSourcePhraseOffset);
  bytes[kSourceDeletedMarkOffset] = record.deleted_mark;
  return bytes;
}

}  // namespace olvarine::files
