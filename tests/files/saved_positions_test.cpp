/*
 * Checks that a player's position is saved under a per-user folder and comes back for the same
 * puzzle. The folder is worked out from two path strings and the file name from the puzzle's
 * content, so a position is looked up by handing over a record of the puzzle. The fixture supplies
 * a temporary directory and one puzzle; its folder() does not exist until a save or the test
 * itself makes it. Later tests put damaged bytes, a FIFO or a folder at the expected name and
 * check that nothing is restored or that the error names the right path.
 */
#include "files/saved_positions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

// Different numbers have to give different puzzles: the tests below set 1 against 2 and 3 against
// 4.
PlayRecord sample_puzzle(int number) {
  return play_record_of(testing::sample_source_record(number));
}

// The puzzle with its first letter put into the quotation: a position to save.
PlayRecord played(PlayRecord record) {
  // Looks down the three letter rows of column 1 for the letter that solves cell (1, 1). The break
  // empties a single slot even when the letter stands there twice. Without a match the record
  // comes back unchanged.
  for (int row = 5; row <= 7; ++row) {
    BoardCell& slot = record.cell(1, row);
    if (slot.key_letter == record.cell(1, 1).key_letter) {
      record.cell(1, 1).shown_letter = slot.key_letter;
      // The cell remembers which row its letter came from: a match in row 6 stores 6 and blanks
      // the shown letter there. The key letters stay, so the result is still the same puzzle.
      record.cell(1, 1).source_row = static_cast<std::uint16_t>(row);
      slot.shown_letter = ' ';
      break;
    }
  }
  return record;
}

struct FolderCase {
  const char* data_home;
  const char* home;
  const char* folder;
};

TEST(SavedPositionsFolderTest, IsInTheDataHomeWhereItIsAbsoluteElseInTheHome) {
  // The slash is added where it is missing and not doubled where it is present. An unset, empty or
  // relative data home falls back to the home, and without an absolute home either the result is
  // empty.
  const FolderCase cases[] = {
      {"/x/data", "/home/ann", "/x/data/olvarine/"},
      {"/x/data/", "/home/ann", "/x/data/olvarine/"},
      {nullptr, "/home/ann", "/home/ann/.local/share/olvarine/"},
      {"", "/home/ann/", "/home/ann/.local/share/olvarine/"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/olvarine/"},
      {nullptr, "/", "/.local/share/olvarine/"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {nullptr, "relative", ""},
  };
  for (const FolderCase& c : cases) {
    // A null pointer may not be turned into a std::string, so an unset value is replaced before
    // the trace is built.
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(saved_positions_folder(c.data_home, c.home), c.folder);
  }
}

TEST(SavedPositionNameTest, NamesThePuzzleByItsContentAloneAndTellsPuzzlesApart) {
  const PlayRecord puzzle = sample_puzzle(1);
  const std::string name = saved_position_name("/d/", puzzle);
  ASSERT_EQ(name.size(), 3 + 16 + kSavedPositionExtension.size());
  // The search starts after the three characters of "/d/". The first character that is no
  // lower-case hex digit must be at 19 = 3 + 16, where the extension begins.
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 3), 19u);
  EXPECT_TRUE(name.ends_with(kSavedPositionExtension));

  // What play changes, and what a rebuild may change beside the quotation, keep the name.
  PlayRecord same = played(puzzle);
  same.completion_line = "say it another way.";
  same.cell(2, 5).key_letter = 'Z';  // the letter rows hold the phrase's letters too
  same.phrase_cells[0].key_letter = 'Q';
  same.cell(3, 3).highlight = 1;
  EXPECT_EQ(saved_position_name("/d/", same), name);
  EXPECT_TRUE(same_puzzle(same, puzzle));

  // Each of these copies differs from the puzzle in one thing that belongs to its identity: the
  // description, a quotation letter, the width or the height.
  PlayRecord described = puzzle;
  described.description = "Another clue";
  PlayRecord lettered = puzzle;
  // The new letter depends on the old one so that it surely differs: a Q becomes R, anything else
  // becomes Q.
  lettered.cell(5, 3).key_letter = lettered.cell(5, 3).key_letter == 'Q' ? 'R' : 'Q';
  PlayRecord wider = puzzle;
  wider.column_count = 6;
  PlayRecord taller = puzzle;
  taller.row_count = 4;
  for (const PlayRecord& other : {described, lettered, wider, taller, sample_puzzle(2)}) {
    EXPECT_NE(saved_position_name("/d/", other), name);
    EXPECT_FALSE(same_puzzle(other, puzzle));
  }
}

// Shared by the tests that touch the disk. The path of folder() ends in a slash because file names
// are joined to it directly.
class SavedPositionTest : public ::testing::Test {
 protected:
  std::string folder() const { return directory.path() + "/data/olvarine/"; }
  // Worked out from the unplayed puzzle, though the tests save played copies; this holds because
  // play does not change the name.
  std::string file_name() const { return saved_position_name(folder(), puzzle); }

  testing::TemporaryDirectory directory;
  PlayRecord puzzle = sample_puzzle(3);
};

TEST_F(SavedPositionTest, ASavedPositionComesBackWithoutHighlightsInAFolderMadeForTheUser) {
  PlayRecord position = played(puzzle);
  // Set so that the save has a highlight to drop; it is cleared again below before the comparison.
  position.cell(1, 1).highlight = 1;
  save_position_in(folder(), position);

  struct stat status {};
  ASSERT_EQ(::stat(folder().c_str(), &status), 0);
  // The mask removes the file type bits. 0700 leaves the folder to its owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    names.push_back(entry.path().string());
  }
  // Exactly one entry means that the save left no temporary file next to the saved one.
  EXPECT_EQ(names, std::vector<std::string>{file_name()});

  position.cell(1, 1).highlight = 0;
  EXPECT_EQ(saved_position(folder(), puzzle), position);

  // A later save takes the place of the earlier one.
  save_position_in(folder(), puzzle);
  // Asks with the played record and expects the unplayed one, which shows that the content comes
  // from the file and not from the argument.
  EXPECT_EQ(saved_position(folder(), played(puzzle)), puzzle);
}

TEST_F(SavedPositionTest, WithoutASavedPositionThereIsNone) {
  EXPECT_EQ(saved_position(folder(), puzzle), std::nullopt);
  // Looking for a position must not make the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder()));
}

// The data folder is the player's, but what lies in it is read as a stranger's file would be.
TEST_F(SavedPositionTest, AFileThatIsNoWholePlayableRecordOfThePuzzleIsPassedOver) {
  const PlayRecordBytes whole = encode_play_record(played(puzzle));
  PlayRecord unplayable = played(puzzle);
  // The letters come from rows 5 to 7, so 9 cannot be a source row. The record is still encoded as
  // usual, so it has to be refused for its content.
  unplayable.cell(1, 1).source_row = 9;
  // Puzzle 4 is written under the name of puzzle 3, so the name matches and the content alone
  // shows that it is the wrong puzzle.
  PlayRecord another = played(sample_puzzle(4));
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"one byte short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1)},
      {"one byte long",
       [&] {
         std::vector<std::uint8_t> bytes(whole.begin(), whole.end());
         bytes.push_back(0);
         return bytes;
       }()},
      {"not playable",
       [&] {
         PlayRecordBytes bytes = encode_play_record(unplayable);
         return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
       }()},
      {"another puzzle",
       [&] {
         PlayRecordBytes bytes = encode_play_record(another);
         return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
       }()},
  };
  std::filesystem::create_directories(folder());
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    testing::write_file_bytes(file_name(), bytes);
    EXPECT_EQ(saved_position(folder(), puzzle), std::nullopt);
  }
}

TEST_F(SavedPositionTest, ANameThatIsNoPlainFileIsPassedOverWithoutWaiting) {
  std::filesystem::create_directories(folder());
  ASSERT_EQ(::mkfifo(file_name().c_str(), 0600), 0);  // opening it to read would wait for a writer
  EXPECT_EQ(saved_position(folder(), puzzle), std::nullopt);
  // The FIFO has to go first, since the folder is made under the same name.
  std::filesystem::remove(file_name());
  std::filesystem::create_directory(file_name());
  EXPECT_EQ(saved_position(folder(), puzzle), std::nullopt);
}

TEST_F(SavedPositionTest, AFolderThatCannotBeMadeIsReportedByName) {
  const std::string plain = directory.path() + "/plain";
  testing::write_file_bytes(plain, {1});
  try {
    save_position_in(plain + "/olvarine/", played(puzzle));
    // Reached when nothing is thrown; without it a save that wrongly succeeded would pass the
    // test.
    FAIL() << "saved under a plain file";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(error.error_number(), ENOTDIR);
    // The name reported is that of the plain file which blocks the path, not of the folder that
    // was asked for.
    EXPECT_EQ(error.file_name(), plain);
  }
  EXPECT_EQ(testing::file_bytes(plain), std::vector<std::uint8_t>{1});
}

TEST_F(SavedPositionTest, AFileThatCannotBeReplacedIsReportedByNameAndNothingIsLeftBeside) {
  std::filesystem::create_directories(file_name());  // a folder stands where the file would go
  try {
    save_position_in(folder(), played(puzzle));
    FAIL() << "saved over a folder";
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(error.file_name(), file_name());
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    names.push_back(entry.path().string());
  }
  // The blocking folder is the sole entry, so the failed save left no partly written file behind.
  EXPECT_EQ(names, std::vector<std::string>{file_name()});
  EXPECT_TRUE(std::filesystem::is_directory(file_name()));
}

}  // namespace
}  // namespace olvarine::files
