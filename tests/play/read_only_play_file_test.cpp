// F9 on a play file the player may only read (the installed set, say): the position goes to the
// player's own data folder, and the puzzle starts from it the next time it is chosen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_file.h"
#include "files/saved_positions.h"
#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "play/play_loop.h"
#include "program/program.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;

class ReadOnlyPlayFileTest : public ::testing::Test {
 protected:
  ReadOnlyPlayFileTest() {
    header.description = "Ann Example";
    puzzle = testing::cat_board();
    other = testing::make_board({"AB", "CD", "EF"}, {"BA", "DC", "FE"}, "Other", "");
    open_play_file({header, puzzle, other});
  }
  // Writes the play file anew and opens it for play as a file the player may only read.
  void open_play_file(const std::vector<files::PlayRecord>& records) {
    program.play_file.close();
    olvarine::testing::write_file_bytes("PUZ.OLP", olvarine::testing::play_file_bytes(records));
    program.play_file.file().inject_open_fault(&read_only);
    author_name = program.play_file.open_for_play("PUZ");
    ASSERT_FALSE(program.play_file.writable());
  }
  std::string folder() const { return data_home.path() + "/data/olvarine/"; }
  std::vector<std::string> screen_lines_at(std::size_t input) const {
    return platform::screen_lines(console.screens_at_input().at(input));
  }
  char shown_at(int x, int y) const {
    return static_cast<char>(console.cells()[(y - 1) * 80 + x - 1].character);
  }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory here{directory.path()};
  olvarine::testing::TemporaryDirectory data_home;
  olvarine::testing::EnvironmentSetting home{"HOME", data_home.path()};
  olvarine::testing::EnvironmentSetting data_home_setting{"XDG_DATA_HOME",
                                                          data_home.path() + "/data"};
  files::OpenFault read_only;  // as for a file the player may only read
  platform::ScriptedConsole console;
  program::Program program{console, {}};
  files::PlayRecord header, puzzle, other;
  std::string author_name;
  PlayState state;
};

TEST_F(ReadOnlyPlayFileTest, F9SavesInTheDataFolderSaysWhereOnceAndTheFileStaysAsItWas) {
  const std::vector<std::uint8_t> play_file = olvarine::testing::file_bytes("PUZ.OLP");
  Script()
      .type(" ")  // the I of column 1 into the hand
      .f(9)
      .type("x")  // closes the box
      .up()
      .type(" ")  // the I into quotation row 3
      .f(9)       // saved again, without a box
      .esc()
      .play(console);
  state = play_puzzle(program, author_name, 1);

  ASSERT_EQ(console.screens_at_input().size(), 7u);
  const std::vector<std::string> box = screen_lines_at(2);
  EXPECT_NE(box[5].find(std::string(kSavedInDataFolderMessage)), std::string::npos);
  std::string where = " ~/data/olvarine/ ";
  where.resize(kSavedInDataFolderMessage.size(), ' ');
  EXPECT_NE(box[6].find("\u2551" + where + "\u2551"), std::string::npos) << box[6];
  EXPECT_EQ(screen_lines_at(6)[5].find("read-only"), std::string::npos);

  files::PlayRecord expected = puzzle;
  expected.cell(1, 3).shown_letter = 'I';
  expected.cell(1, 3).source_row = 5;
  expected.cell(1, 5).shown_letter = ' ';
  const std::string saved = files::saved_position_name(folder(), puzzle);
  EXPECT_EQ(olvarine::testing::file_bytes(saved), olvarine::testing::play_file_bytes({expected}));
  EXPECT_EQ(olvarine::testing::file_bytes("PUZ.OLP"), play_file);

  // Chosen again, the puzzle starts from the saved position.
  Script().after(0).esc().play(console);
  state = play_puzzle(program, author_name, 1);
  EXPECT_EQ(state.record.cell(1, 3).shown_letter, 'I');
  EXPECT_EQ(state.record.cell(1, 3).source_row, 5);
  EXPECT_EQ(shown_at(36, 9), 'I');
  EXPECT_EQ(shown_at(36, 11), ' ');
}

// The position belongs to the puzzle, not to its place: a file renumbered, or rebuilt with another
// completion line, still finds it; a file the player may write does not look for it.
TEST_F(ReadOnlyPlayFileTest, ThePuzzleFindsItsPositionWhereverTheFilePutsIt) {
  files::PlayRecord position = puzzle;
  position.cell(2, 2).shown_letter = 'S';
  position.cell(2, 2).source_row = 6;
  position.cell(2, 6).shown_letter = ' ';
  files::save_position_in(folder(), position);
  files::PlayRecord rebuilt = puzzle;
  rebuilt.completion_line = "say what is left.";
  open_play_file({header, other, rebuilt});

  Script().esc().play(console);
  state = play_puzzle(program, author_name, 2);
  EXPECT_EQ(state.record.cell(2, 2).shown_letter, 'S');
  EXPECT_EQ(state.record.cell(2, 6).shown_letter, ' ');

  // A play file that can be written keeps its positions in itself alone.
  program.play_file.close();
  program.play_file.file().inject_open_fault(nullptr);
  author_name = program.play_file.open_for_play("PUZ");
  ASSERT_TRUE(program.play_file.writable());
  Script().after(0).esc().play(console);
  state = play_puzzle(program, author_name, 2);
  EXPECT_EQ(state.record.cell(2, 2).shown_letter, ' ');
  EXPECT_EQ(state.record.cell(2, 6).shown_letter, 'S');
}

// A data folder that cannot be made (a plain file stands in its way) is no reason to end the
// program: a box says why, every time, and play goes on.
TEST_F(ReadOnlyPlayFileTest, ADataFolderThatCannotBeMadeIsNamedInABoxAndPlayGoesOn) {
  const std::string plain = data_home.path() + "/data";
  olvarine::testing::write_file_bytes(plain, {1});
  Script().type(" ").f(9).type("x").f(9).type("x").up().type(" ").esc().play(console);
  state = play_puzzle(program, author_name, 1);

  ASSERT_EQ(console.screens_at_input().size(), 8u);
  for (std::size_t input : {2u, 4u}) {
    const std::vector<std::string> box = screen_lines_at(input);
    EXPECT_NE(box[5].find(std::string(kDataFolderRefusedMessage)), std::string::npos);
    EXPECT_NE(box[6].find(" ~/data: Not a directory. "), std::string::npos) << box[6];
  }
  EXPECT_EQ(state.record.cell(1, 3).shown_letter, 'I');
  EXPECT_EQ(olvarine::testing::file_bytes(plain), std::vector<std::uint8_t>{1});
}

}  // namespace
}  // namespace olvarine::play
