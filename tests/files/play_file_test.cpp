/*
 * Exercises PlayFile on real files in a temporary directory: opening by name, counting and listing
 * puzzles, loading one and saving a position back. Each test first writes encoded records to disk
 * and calls open_for_play, and only then asks for puzzles. Record 0 is the header with the
 * author's name, so records[n] in a test is the puzzle that load(n) and save_position(n, ...)
 * address. Saves are checked by the bytes on disk as well as by the returned SaveResult.
 */
#include "files/play_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/record_conversion.h"
#include "platform/run_time_error.h"
#include "puzzle_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::file_bytes;
using testing::play_file_bytes;
using testing::split_records;
using testing::write_file_bytes;

// A header naming the author and puzzles 1..count.
std::vector<PlayRecord> play_records(int count) {
  // The header goes in first, so a puzzle's index in the vector equals its number, and a count of
  // 0 gives a file of one record.
  std::vector<PlayRecord> records = {play_record_of(testing::source_header("Ann Author"))};
  for (int n = 1; n <= count; ++n)
    records.push_back(play_record_of(testing::sample_source_record(n)));
  return records;
}

class PlayFileTest : public ::testing::Test {
 protected:
  testing::TemporaryDirectory directory_;
  // Needs directory_ to be declared before it: it takes the path at construction and is destroyed
  // while the directory object still exists. The tests' bare file names resolve here.
  testing::CurrentDirectory current_{directory_.path()};
  PlayFile play_file_;
  PlayRecord puzzle_;
  std::string author_;
};

TEST_F(PlayFileTest, OpensWithoutRegardToCaseAndListsThePuzzles) {
  std::vector<PlayRecord> records = play_records(3);
  // Fifty characters fill the description to its capacity, so the listing has to return a full
  // string uncut.
  records[2].description = std::string(50, 'D');
  write_file_bytes("quotes.olp", play_file_bytes(records));
  // The name is given in the other case and without its extension; name() must then report the
  // spelling on disk.
  author_ = play_file_.open_for_play("QUOTES");
  EXPECT_EQ(author_, "Ann Author");
  EXPECT_EQ(play_file_.name(), "quotes.olp");
  EXPECT_EQ(play_file_.puzzle_count(), 3);
  EXPECT_EQ(play_file_.list_puzzles(),
            (std::vector<std::string>{"Puzzle number 1", std::string(50, 'D'), "Puzzle number 3"}));
  puzzle_ = play_file_.load(2);
  EXPECT_EQ(puzzle_, records[2]);
}

TEST_F(PlayFileTest, AHeaderOnlyFileHoldsNoPuzzles) {
  write_file_bytes("EMPTY.OLP", play_file_bytes(play_records(0)));
  author_ = play_file_.open_for_play("EMPTY");
  EXPECT_EQ(play_file_.puzzle_count(), 0);
  EXPECT_TRUE(play_file_.list_puzzles().empty());
  EXPECT_THROW(play_file_.load(1), platform::RunTimeError);
}

TEST_F(PlayFileTest, CountsWholeRecordsOnly) {
  std::vector<std::uint8_t> bytes = play_file_bytes(play_records(2));
  // 1000 bytes are less than one record, so the tail starts a puzzle 3 that must be neither
  // counted, listed nor loaded.
  bytes.resize(bytes.size() + 1000, 0xEE);
  write_file_bytes("PART.OLP", bytes);
  author_ = play_file_.open_for_play("PART");
  EXPECT_EQ(play_file_.puzzle_count(), 2);
  EXPECT_EQ(play_file_.list_puzzles().size(), 2u);
  EXPECT_THROW(play_file_.load(3), platform::RunTimeError);
}

TEST_F(PlayFileTest, OffersOnlyTheFirst200Puzzles) {
  // The file really holds puzzles 201 to 203, so the refusal of load(201) comes from the limit of
  // 200 and not from the end of the file.
  write_file_bytes("BIG.OLP", play_file_bytes(play_records(203)));
  author_ = play_file_.open_for_play("BIG");
  EXPECT_EQ(play_file_.puzzle_count(), 200);
  std::vector<std::string> names = play_file_.list_puzzles();
  ASSERT_EQ(names.size(), 200u);
  EXPECT_EQ(names.back(), "Puzzle number 200");
  EXPECT_THROW(play_file_.load(201), platform::RunTimeError);
}

TEST_F(PlayFileTest, ASavedPositionComesBackWithoutHighlightsAndTheRestUntouched) {
  std::vector<PlayRecord> records = play_records(3);
  // A reference, so the edits below also go into the records written to SAVE.OLP.
  PlayRecord& stored = records[2];
  stored.reserved = 0x4242;
  stored.cell(1, 4).highlight = 1;  // row 4 is not used with three rows: not touched
  stored.cell(7, 1).highlight = 1;  // nor is column 7 of five
  stored.description = "Puzzle two, stored";
  stored.description = "Puzzle two";  // leaves other bytes after the length
  write_file_bytes("SAVE.OLP", play_file_bytes(records));
  std::vector<std::uint8_t> before = file_bytes("SAVE.OLP");

  author_ = play_file_.open_for_play("SAVE");
  puzzle_ = play_file_.load(2);
  ASSERT_EQ(puzzle_, stored);
  puzzle_.cell(1, 1).shown_letter = puzzle_.cell(1, 7).key_letter;  // a letter placed
  // With three rows the letter rows are 5 to 7, so 7 names the slot that the letter was taken
  // from.
  puzzle_.cell(1, 1).source_row = 7;
  puzzle_.cell(1, 7).shown_letter = ' ';  // its slot empty
  puzzle_.cell(3, 2).highlight = 1;       // the play cursor
  puzzle_.cell(5, 6).highlight = 1;
  EXPECT_EQ(play_file_.save_position(2, puzzle_), PlayFile::SaveResult::kSaved);

  // Starting from the stored record keeps its highlights at (1, 4) and (7, 1), which lie outside
  // the used cells, while those set at (3, 2) and (5, 6) must be gone after the save.
  PlayRecord expected = stored;
  expected.cell(1, 1).shown_letter = stored.cell(1, 7).key_letter;
  expected.cell(1, 1).source_row = 7;
  expected.cell(1, 7).shown_letter = ' ';
  std::vector<std::uint8_t> after = file_bytes("SAVE.OLP");
  ASSERT_EQ(after.size(), before.size());
  auto before_records = split_records<kPlayRecordSize>(before);
  auto after_records = split_records<kPlayRecordSize>(after);
  // The header and the puzzles on either side must stay identical; a save at a wrong offset would
  // show here.
  EXPECT_EQ(after_records[0], before_records[0]);
  EXPECT_EQ(after_records[1], before_records[1]);
  EXPECT_EQ(after_records[3], before_records[3]);
  // Comparing encoded bytes also covers what lies behind the shorter description: ", stored" must
  // still follow the ten characters of "Puzzle two".
  PlayRecordBytes expected_bytes = encode_play_record(expected);
  EXPECT_EQ(after_records[2],
            std::vector<std::uint8_t>(expected_bytes.begin(), expected_bytes.end()));

  EXPECT_EQ(play_file_.load(2), expected);
}

TEST_F(PlayFileTest, AFileThatCannotBeWrittenIsPlayedButNotSaved) {
  write_file_bytes("SHARED.OLP", play_file_bytes(play_records(2)));
  std::vector<std::uint8_t> before = file_bytes("SHARED.OLP");
  // A default OpenFault stands for a file that may be read but not written, which open_for_play
  // answers by falling back to reading.
  OpenFault read_only;
  play_file_.file().inject_open_fault(&read_only);
  author_ = play_file_.open_for_play("SHARED");
  EXPECT_FALSE(play_file_.writable());
  EXPECT_EQ(author_, "Ann Author");
  EXPECT_EQ(play_file_.list_puzzles().size(), 2u);
  puzzle_ = play_file_.load(2);
  puzzle_.cell(1, 1).shown_letter = 'Q';
  EXPECT_EQ(play_file_.save_position(2, puzzle_), PlayFile::SaveResult::kReadOnly);
  EXPECT_EQ(file_bytes("SHARED.OLP"), before);
  puzzle_ = play_file_.load(1);  // still open for reading
  EXPECT_EQ(puzzle_.description.str(), "Puzzle number 1");

  // Any other failure to open is a run-time error; a writable file is writable.
  OpenFault other{EIO};
  play_file_.file().inject_open_fault(&other);
  EXPECT_THROW(play_file_.open_for_play("SHARED"), platform::RunTimeError);
  // The faults are locals that play_file_ outlives, so the pointer is taken back before they go
  // out of scope.
  play_file_.file().inject_open_fault(nullptr);
  author_ = play_file_.open_for_play("SHARED");
  EXPECT_TRUE(play_file_.writable());
}

// The author's save renames a new play file over the name, or a purge removes it, while F9 is
// writing: the position went into a file that the name no longer stands for.
TEST_F(PlayFileTest, APositionWrittenIntoAFileReplacedOrRemovedMeanwhileIsNotSaved) {
  const std::vector<std::uint8_t> rebuilt = play_file_bytes(play_records(3));
  struct Elsewhere {
    const char* what;
    std::function<void()> change;
    bool still_there;
  };
  const std::vector<Elsewhere> cases = {
      {"replaced by a rename",
       [&] {
         write_file_bytes("NEW.OLP", rebuilt);
         std::filesystem::rename("NEW.OLP", "SAVE.OLP");
       },
       true},
      {"removed", [] { std::filesystem::remove("SAVE.OLP"); }, false},
  };
  for (const auto& [what, change, still_there] : cases) {
    SCOPED_TRACE(what);
    write_file_bytes("SAVE.OLP", rebuilt);
    author_ = play_file_.open_for_play("SAVE");
    puzzle_ = play_file_.load(2);
    puzzle_.cell(1, 1).shown_letter = 'Q';  // a move to save
    // The hook runs inside save_position, after the puzzle was loaded and before the position is
    // written, which makes the race repeatable.
    play_file_.inject_before_position_write(change);
    EXPECT_EQ(play_file_.save_position(2, puzzle_), PlayFile::SaveResult::kChangedElsewhere);
    play_file_.inject_before_position_write(nullptr);
    EXPECT_EQ(std::filesystem::exists("SAVE.OLP"), still_there);
    if (still_there) {
      // The file now under the name must not contain the 'Q', since the write went to the one it
      // replaced.
      EXPECT_EQ(file_bytes("SAVE.OLP"), rebuilt);
    }
  }
  // The next F9 goes into the file that is there now.
  write_file_bytes("SAVE.OLP", rebuilt);
  // There is no new open_for_play here: save_position itself has to find the file now under the
  // name. puzzle_ still carries the 'Q' of the last case, so the bytes must differ from rebuilt.
  EXPECT_EQ(play_file_.save_position(2, puzzle_), PlayFile::SaveResult::kSaved);
  EXPECT_NE(file_bytes("SAVE.OLP"), rebuilt);
}

}  // namespace
}  // namespace olvarine::files
