/*
 * Checks adding, editing, marking and listing puzzles in a source file, and changing its author's
 * name. The tests write QUOTES.ols into a temporary current directory, open it through
 * source_file_ and mostly compare the bytes on disk afterwards. Record 0 is the header, so puzzle
 * n is record n. Adding and editing pass a draft to a callback, which returns the record to store,
 * or nullopt to leave the file as it is.
 */
#include "files/source_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/opening_and_saving.h"
#include "puzzle_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::file_bytes;
using testing::sample_source_record;
using testing::source_file_bytes;
using testing::source_header;
using testing::split_records;
using testing::write_file_bytes;

// Gives the encoded record as a vector, so that it can be compared with the records cut out of the
// file.
std::vector<std::uint8_t> bytes_of(const SourceRecord& record) {
  SourceRecordBytes bytes = encode_source_record(record);
  return {bytes.begin(), bytes.end()};
}

class SourceFileTest : public ::testing::Test {
 protected:
  // A source file of the header and puzzles 1..count, opened.
  void make_file(int count) {
    // The header must come first; the file then holds count + 1 records.
    std::vector<SourceRecord> records = {source_header("Ann Author")};
    for (int n = 1; n <= count; ++n) records.push_back(sample_source_record(n));
    write_file_bytes("QUOTES.ols", source_file_bytes(records));
    open_source_file(source_file_, "QUOTES.ols");
  }

  // The order of these members matters: current_ takes its path from directory_ when it is built.
  // Destruction runs the other way, so source_file_ goes first and the directory last.
  testing::TemporaryDirectory directory_;
  testing::CurrentDirectory current_{directory_.path()};
  SourceFile source_file_;
};

TEST_F(SourceFileTest, AddAppendsASavedPuzzleAndNothingWhenAbandoned) {
  make_file(1);
  SourceRecord entered = sample_source_record(2);
  auto save = [&](SourceRecord draft) -> std::optional<SourceRecord> {
    // A new puzzle starts from a default record, while an edit starts from the stored one.
    EXPECT_EQ(draft, SourceRecord{});
    return entered;
  };
  EXPECT_EQ(add_puzzle(source_file_, save), AddResult::kAdded);
  EXPECT_EQ(source_file_.puzzle_count(), 2);

  // Read after the first add, so the comparison below covers the puzzle just added as well.
  std::vector<std::uint8_t> before = file_bytes("QUOTES.ols");
  auto abandon = [](SourceRecord) -> std::optional<SourceRecord> { return std::nullopt; };
  EXPECT_EQ(add_puzzle(source_file_, abandon), AddResult::kAbandoned);
  std::vector<std::uint8_t> after = file_bytes("QUOTES.ols");
  EXPECT_EQ(after, before);
  EXPECT_EQ(split_records<kSourceRecordSize>(after).back(), bytes_of(entered));
}

TEST_F(SourceFileTest, AddRefusesThe201stPuzzleBeforeTheEntrySteps) {
  make_file(kMaxPuzzles);
  bool entry_ran = false;
  auto enter = [&](SourceRecord draft) -> std::optional<SourceRecord> {
    // Notes any call of the callback: a full file has to be refused before the user enters a
    // puzzle that could not be stored.
    entry_ran = true;
    return draft;
  };
  EXPECT_EQ(add_puzzle(source_file_, enter), AddResult::kFileFull);
  EXPECT_FALSE(entry_ran);
  EXPECT_EQ(source_file_.puzzle_count(), kMaxPuzzles);
}

TEST_F(SourceFileTest, EditWritesASavedPuzzleAndNothingWhenAbandoned) {
  make_file(3);
  const std::vector<std::uint8_t> before = file_bytes("QUOTES.ols");
  auto abandon = [](SourceRecord) -> std::optional<SourceRecord> { return std::nullopt; };
  EXPECT_EQ(edit_puzzle(source_file_, 2, abandon), std::nullopt);
  EXPECT_EQ(file_bytes("QUOTES.ols"), before);

  auto save = [](SourceRecord draft) -> std::optional<SourceRecord> {
    EXPECT_EQ(draft, sample_source_record(2));
    draft.description = "changed";
    return draft;
  };
  SourceRecord expected = sample_source_record(2);
  expected.description = "changed";
  EXPECT_EQ(edit_puzzle(source_file_, 2, save), expected);
  auto records = split_records<kSourceRecordSize>(file_bytes("QUOTES.ols"));
  // The header and three puzzles. Index 2 is the edited puzzle, and index 3 shows that the next
  // record was not touched.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2], bytes_of(expected));
  EXPECT_EQ(records[3], bytes_of(sample_source_record(3)));
}

TEST_F(SourceFileTest, MarkingInvertsTheDeletedMarkAndRewritesTheRecord) {
  make_file(2);
  SourceRecord puzzle = source_file_.read(1);
  // The mark in the record handed over decides the result: 0 becomes 1, and any other value, such
  // as 7, becomes 0 rather than being inverted bit by bit.
  for (auto [mark, marked] :
       std::vector<std::pair<std::uint8_t, bool>>{{0, true}, {1, false}, {7, false}}) {
    puzzle.deleted_mark = mark;
    EXPECT_EQ(mark_or_unmark_for_deletion(source_file_, 1, puzzle).deleted_mark, marked ? 1 : 0)
        << int(mark);
    std::vector<std::uint8_t> record =
        split_records<kSourceRecordSize>(file_bytes("QUOTES.ols"))[1];
    std::vector<std::uint8_t> expected = bytes_of(sample_source_record(1));
    // The deleted mark is the last byte of the encoded record; the other bytes must equal those of
    // the original puzzle.
    expected.back() = marked ? 1 : 0;
    EXPECT_EQ(record, expected) << int(mark);
  }
  EXPECT_EQ(source_file_.puzzle_count(), 2);
}

TEST_F(SourceFileTest, TheAuthorsNameGoesIntoTheHeaderAndTheFileReopensAtPuzzle1) {
  // The old name is longer than "Bob", so the comparison also covers the bytes behind the new
  // name.
  SourceRecord header = source_header("A much longer old author name");
  header.column_count = 77;  // any other byte stays as it was
  write_file_bytes("QUOTES.ols", source_file_bytes({header, sample_source_record(1)}));
  open_source_file(source_file_, "QUOTES.ols");
  write_author_name(source_file_, "Bob");
  // Position 1 is the record of the first puzzle, just past the header.
  EXPECT_EQ(source_file_.file().position(), 1);
  SourceRecord expected = header;
  expected.description = "Bob";
  EXPECT_EQ(split_records<kSourceRecordSize>(file_bytes("QUOTES.ols"))[0], bytes_of(expected));
}

TEST_F(SourceFileTest, PuzzleDescriptionsListWholeRecordsUpTo200) {
  make_file(kMaxPuzzles + 2);
  std::vector<std::uint8_t> bytes = file_bytes("QUOTES.ols");
  bytes.resize(bytes.size() + 100, 0x55);  // a part-record
  write_file_bytes("QUOTES.ols", bytes);
  // The extra 100 bytes make no whole record and are not counted. The count is not capped, though:
  // it gives 202 where the list of descriptions stops at 200.
  EXPECT_EQ(source_file_.puzzle_count(), kMaxPuzzles + 2);
  std::vector<std::string> descriptions = source_file_.puzzle_descriptions();
  ASSERT_EQ(descriptions.size(), static_cast<std::size_t>(kMaxPuzzles));
  EXPECT_EQ(descriptions.front(), "Puzzle number 1");
  EXPECT_EQ(descriptions.back(), "Puzzle number 200");
  // Listing leaves the file positioned at the header, so a caller cannot count on an earlier
  // position being kept.
  EXPECT_EQ(source_file_.file().position(), 0);
}

}  // namespace
}  // namespace olvarine::files
