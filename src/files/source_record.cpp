#include "files/source_record.h"

#include "files/field_codecs.h"

namespace olvarine::files {
namespace {

constexpr std::size_t kQuotationLine1Offset = 0;
constexpr std::size_t kQuotationLine2Offset = 51;
constexpr std::size_t kLayoutRowsOffset = 102;  // four rows of 39 bytes
constexpr std::size_t kColumnCountOffset = 258;
constexpr std::size_t kRowCountOffset = 260;
constexpr std::size_t kDescriptionOffset = 262;
constexpr std::size_t kBoardOffset = 313;
constexpr std::size_t kCompletionLineOffset = 2441;
constexpr std::size_t kPhraseLengthOffset = 2492;
constexpr std::size_t kPhraseCellsOffset = 2494;
constexpr std::size_t kPhraseOffset = 2760;
constexpr std::size_t kDeletedMarkOffset = 2799;
static_assert(kLayoutRowsOffset + 4 * ShortString<38>::kSize == kColumnCountOffset);
static_assert(kDescriptionOffset + ShortString<50>::kSize == kBoardOffset);
static_assert(kBoardOffset + kBoardSize == kCompletionLineOffset);
static_assert(kPhraseCellsOffset + kPhraseCellsSize == kPhraseOffset);
static_assert(kPhraseOffset + ShortString<38>::kSize == kDeletedMarkOffset);
static_assert(kDeletedMarkOffset + 1 == kSourceRecordSize);

}  // namespace

SourceRecord decode_source_record(std::span<const std::uint8_t, kSourceRecordSize> bytes) {
  SourceRecord record;
  decode_short_string(record.quotation_line_1, bytes, kQuotationLine1Offset);
  decode_short_string(record.quotation_line_2, bytes, kQuotationLine2Offset);
  for (std::size_t r = 0; r < record.layout_rows.size(); ++r) {
    decode_short_string(record.layout_rows[r], bytes,
                        kLayoutRowsOffset + r * ShortString<38>::kSize);
  }
  record.column_count = read_i16(bytes, kColumnCountOffset);
  record.row_count = read_i16(bytes, kRowCountOffset);
  decode_short_string(record.description, bytes, kDescriptionOffset);
  record.board = decode_board(bytes, kBoardOffset);
  decode_short_string(record.completion_line, bytes, kCompletionLineOffset);
  record.phrase_length = read_i16(bytes, kPhraseLengthOffset);
  record.phrase_cells = decode_phrase_cells(bytes, kPhraseCellsOffset);
  decode_short_string(record.phrase, bytes, kPhraseOffset);
  record.deleted_mark = bytes[kDeletedMarkOffset];
  return record;
}

SourceRecordBytes encode_source_record(const SourceRecord& record) {
  SourceRecordBytes bytes{};
  encode_short_string(record.quotation_line_1, bytes, kQuotationLine1Offset);
  encode_short_string(record.quotation_line_2, bytes, kQuotationLine2Offset);
  for (std::size_t r = 0; r < record.layout_rows.size(); ++r) {
    encode_short_string(record.layout_rows[r], bytes,
                        kLayoutRowsOffset + r * ShortString<38>::kSize);
  }
  write_i16(bytes, kColumnCountOffset, record.column_count);
  write_i16(bytes, kRowCountOffset, record.row_count);
  encode_short_string(record.description, bytes, kDescriptionOffset);
  encode_board(record.board, bytes, kBoardOffset);
  encode_short_string(record.completion_line, bytes, kCompletionLineOffset);
  write_i16(bytes, kPhraseLengthOffset, record.phrase_length);
  encode_phrase_cells(record.phrase_cells, bytes, kPhraseCellsOffset);
  encode_short_string(record.phrase, bytes, kPhraseOffset);
  bytes[kDeletedMarkOffset] = record.deleted_mark;
  return bytes;
}

}  // namespace olvarine::files
