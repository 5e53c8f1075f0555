/*
 * Runs choose_puzzle against a source file on disk and a scripted console. A test first writes and
 * opens the file through the fixture, then queues its keys, and only then calls choose_puzzle,
 * which reads both. The returned number, the list left on the program's screen and the unread
 * inputs show what happened.
 */
#include "editor/puzzle_choice.h"

#include <gtest/gtest.h>

#include "files/puzzle_fixtures.h"
#include "files/source_file.h"
#include "platform/scripted_console.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::editor {
namespace {

using testing::Script;

// The working directory is changed before a test writes puzzles.ols by its bare name, and program
// is built from console, so the member order matters.
class PuzzleChoiceTest : public ::testing::Test {
 protected:
  // Writes a source file of the header and `count` puzzles and opens it as the editor does.
  void open_source_file(int count) {
    std::vector<files::SourceRecord> records = {testing::source_header("Ada Lovelace")};
    // The header takes record 0, so puzzle n is record n and the chosen number can serve as a
    // record number.
    for (int n = 1; n <= count; ++n) records.push_back(testing::sample_source_record(n));
    testing::write_file_bytes("puzzles.ols", testing::source_file_bytes(records));
    program.source_file.file().assign("puzzles.ols");
    program.source_file.file().open();
  }

  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current{directory.path()};
  platform::ScriptedConsole console;
  program::Program program{console, {}};
};

TEST_F(PuzzleChoiceTest, ChoosesByDescriptionAndLeavesTheLastPuzzleReadInTheBuffer) {
  open_source_file(3);
  Script().down().enter().play(console);
  EXPECT_EQ(choose_puzzle(program), 2);
  const screen::Screen& screen = program.screen;
  EXPECT_EQ(testing::text_at(screen, {37, 5}, 8), "Olvarine");
  EXPECT_EQ(screen.row_text(5).substr(13, 1), "\xC9");
  EXPECT_EQ(screen.row_text(5).substr(65, 1), "\xBB");
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(testing::text_at(screen, {16, 5 + n}, 15), "Puzzle number " + std::to_string(n));
  }
  EXPECT_EQ(testing::attribute_at(screen, 16, 7), 0x4E);
  EXPECT_EQ(program.source_file.file().position(), 0);
}

TEST_F(PuzzleChoiceTest, EscGivesZero) {
  open_source_file(3);
  Script().esc().play(console);
  EXPECT_EQ(choose_puzzle(program), 0);
}

TEST_F(PuzzleChoiceTest, AFileWithoutPuzzlesGivesZeroWithoutAList) {
  open_source_file(0);
  Script().enter().play(console);
  EXPECT_EQ(choose_puzzle(program), 0);
  // The unread Enter proves that no list waited for a key.
  EXPECT_EQ(console.pending_inputs(), 1u);
}

TEST_F(PuzzleChoiceTest, MoreThan200PuzzlesOfferTheFirst200) {
  open_source_file(203);
  // Down on puzzle 200 stays there, so puzzles 201 to 203 cannot be reached.
  Script().end().down().enter().play(console);
  EXPECT_EQ(choose_puzzle(program), 200);
  EXPECT_EQ(testing::text_at(program.screen, {16, 16}, 17), "Puzzle number 200");
}

}  // namespace
}  // namespace olvarine::editor
