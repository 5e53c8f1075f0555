/*
 * Pins down the byte layout of play and source records. Random bytes are decoded and encoded again
 * to show that nothing is lost, and records with known fields are encoded to check each field's
 * offset and byte order. The last tests cover strings, whose leftover bytes and damaged lengths
 * must survive as well. Existing files depend on these offsets, so a change to either record type
 * has to keep them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "files/play_record.h"
#include "files/source_record.h"

namespace olvarine::files {
namespace {

// The generator is seeded, so a failing seed gives the same bytes on every run. Each byte is the
// low eight bits of one generated number.
template <std::size_t kSize>
std::array<std::uint8_t, kSize> random_bytes(unsigned seed) {
  std::mt19937 generator(seed);
  std::array<std::uint8_t, kSize> bytes;
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  return bytes;
}

// Random bytes include values that no valid record has, so decoding must keep odd counts, flags
// and string lengths instead of correcting them.
TEST(RecordCodec, AnyPlayRecordBytesComeBackIdentical) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    auto bytes = random_bytes<kPlayRecordSize>(seed);
    EXPECT_EQ(encode_play_record(decode_play_record(bytes)), bytes);
  }
}

TEST(RecordCodec, AnySourceRecordBytesComeBackIdentical) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    auto bytes = random_bytes<kSourceRecordSize>(seed);
    EXPECT_EQ(encode_source_record(decode_source_record(bytes)), bytes);
  }
}

TEST(RecordCodec, PlayRecordFieldsLieAtTheirOffsetsLittleEndian) {
  PlayRecord record;
  record.column_count = 0x0102;
  // A negative count is stored in two's complement: -2 is 0xFFFE, low byte first, hence FE FF.
  record.row_count = -2;
  record.description = "Clue";
  record.cell(2, 3) = {11, 12, 'K', 'S', 0x0506, 1};
  record.cell(38, 8).key_letter = 'Z';
  record.completion_line = "end";
  record.reserved = 0xA0B0;
  record.phrase_cells[1] = {21, 13, 'P', ' ', 0, 0};
  record.phrase_cells[37].key_letter = 'Q';
  PlayRecordBytes bytes = encode_play_record(record);

  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(bytes[2], 0xFE);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[5], 'C');
  EXPECT_EQ(bytes[8], 'e');
  // The board starts at 55, after two counts and a string of 1 + 50 bytes. Cells take 7 bytes and
  // are stored column by column, 8 rows or 56 bytes each, so cell (2, 3) lies at 55 + 56 + 14 =
  // 125.
  const std::size_t cell = 55 + 56 * 1 + 7 * 2;
  std::vector<std::uint8_t> cell_bytes(bytes.begin() + cell, bytes.begin() + cell + 7);
  EXPECT_EQ(cell_bytes, (std::vector<std::uint8_t>{11, 12, 'K', 'S', 0x06, 0x05, 1}));
  EXPECT_EQ(bytes[55 + 56 * 37 + 7 * 7 + 2], 'Z');
  EXPECT_EQ(bytes[2183], 3);
  EXPECT_EQ(bytes[2184], 'e');
  EXPECT_EQ(bytes[2234], 0xB0);
  EXPECT_EQ(bytes[2235], 0xA0);
  EXPECT_EQ(bytes[2236 + 7], 21);
  EXPECT_EQ(bytes[2236 + 7 + 2], 'P');
  EXPECT_EQ(bytes[2236 + 7 * 37 + 2], 'Q');
}

TEST(RecordCodec, SourceRecordFieldsLieAtTheirOffsetsLittleEndian) {
  SourceRecord record;
  record.quotation_line_1 = "ONE";
  record.quotation_line_2 = "TWO";
  // The first and last layout rows fix the stride: 39 bytes each, a length and 38 characters, put
  // row 0 at 102 and row 3 at 102 + 3 * 39 = 219.
  record.layout_rows[0] = "R1";
  record.layout_rows[3] = "R4";
  record.column_count = 0x0304;
  record.row_count = 4;
  record.description = "Clue";
  record.cell(1, 5) = {9, 12, 'L', 'L', 0, 0};
  record.completion_line = "end";
  record.phrase_length = 0x0708;
  record.phrase_cells[0].key_letter = 'P';
  record.phrase = "WORD";
  record.deleted_mark = 1;
  SourceRecordBytes bytes = encode_source_record(record);

  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 'O');
  EXPECT_EQ(bytes[51], 3);
  EXPECT_EQ(bytes[52], 'T');
  EXPECT_EQ(bytes[102], 2);
  EXPECT_EQ(bytes[104], '1');
  EXPECT_EQ(bytes[219], 2);
  EXPECT_EQ(bytes[221], '4');
  EXPECT_EQ(bytes[258], 0x04);
  EXPECT_EQ(bytes[259], 0x03);
  EXPECT_EQ(bytes[260], 4);
  EXPECT_EQ(bytes[262], 4);
  EXPECT_EQ(bytes[263], 'C');
  EXPECT_EQ(bytes[313 + 7 * 4], 9);
  EXPECT_EQ(bytes[313 + 7 * 4 + 2], 'L');
  EXPECT_EQ(bytes[2441], 3);
  EXPECT_EQ(bytes[2492], 0x08);
  EXPECT_EQ(bytes[2493], 0x07);
  EXPECT_EQ(bytes[2494 + 2], 'P');
  EXPECT_EQ(bytes[2760], 4);
  EXPECT_EQ(bytes[2761], 'W');
  EXPECT_EQ(bytes[2799], 1);
}

TEST(RecordCodec, AShorterStringKeepsTheBytesAfterItsLength) {
  SourceRecord record;
  record.description = "A long description";
  record.description = "Short";
  SourceRecordBytes bytes = encode_source_record(record);
  EXPECT_EQ(bytes[262], 5);
  // "Short" covers "A lon", and the remaining 13 of the 18 old characters stay behind it.
  EXPECT_EQ(std::string(bytes.begin() + 263, bytes.begin() + 263 + 18), "Shortg description");
}

TEST(RecordCodec, ADamagedLengthIsReadWithinTheCapacity) {
  PlayRecordBytes bytes{};
  bytes[4] = 200;  // description length beyond its capacity of 50
  PlayRecord record = decode_play_record(bytes);
  EXPECT_FALSE(record.description.length_in_capacity());
  EXPECT_EQ(record.description.str().size(), 50u);
  // Reading is limited to 50 characters, but the stored length of 200 is written back unchanged.
  EXPECT_EQ(encode_play_record(record), bytes);
}

}  // namespace
}  // namespace olvarine::files
