#include "play/play_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;

using namespace screen;  // key codes
using platform::ScriptExhausted;

constexpr std::uint8_t kHighlight = 0x4E;

class PlayLoopTest : public ::testing::Test {
 protected:
  void start(const files::PlayRecord& record) {
    state.record = record;
    start_play(program, state);
  }
  void press(const std::vector<std::uint8_t>& keys) {
    for (std::uint8_t key : keys) act_on_key(program, state, key);
  }
  // The shown letters of a column: quotation rows, then letter rows.
  std::string quotation_of(int column) const {
    std::string text;
    for (int r = 1; r <= state.record.row_count; ++r) {
      text += static_cast<char>(state.record.cell(column, r).shown_letter);
    }
    return text;
  }
  std::string letters_of(int column) const {
    std::string text;
    for (int r = 5; r <= state.record.row_count + 4; ++r) {
      text += static_cast<char>(state.record.cell(column, r).shown_letter);
    }
    return text;
  }
  int highlighted_cells() const {
    int count = 0;
    for (int c = 1; c <= files::kBoardColumns; ++c) {
      for (int r = 1; r <= files::kBoardRows; ++r) count += state.record.cell(c, r).highlight;
    }
    return count;
  }
  std::size_t beeps() const { return console.beep_times().size(); }

  platform::ScriptedConsole console;
  program::Program program{console, {}};
  PlayState state;
};

const std::string kGap(1, static_cast<char>(files::kGapBlock));

struct CursorCase {
  int rows;
  int column, row;
  std::uint8_t key;
  int expected_column, expected_row;
};

TEST_F(PlayLoopTest, CursorMovesAndWraps) {
  const std::vector<CursorCase> cases = {
      {3, 1, 5, kUp, 1, 3},        {3, 1, 3, kDown, 1, 5},       {3, 1, 7, kDown, 1, 1},
      {3, 1, 1, kUp, 1, 7},        {3, 1, 2, kMouseUp, 1, 1},    {3, 1, 6, kMouseDown, 1, 7},
      {4, 1, 4, kDown, 1, 5},      {4, 1, 5, kUp, 1, 4},         {4, 1, 8, kDown, 1, 1},
      {4, 1, 1, kUp, 1, 8},        {3, 1, 5, kLeft, 5, 5},       {3, 5, 5, kRight, 1, 5},
      {3, 2, 1, kMouseLeft, 1, 1}, {3, 2, 1, kMouseRight, 3, 1},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "R=" << c.rows << " (" << c.column << "," << c.row << ") key " << int(c.key));
    files::PlayRecord record = c.rows == 3
                                   ? testing::cat_board()
                                   : testing::make_board({"ABCDE", "FGHIJ", "KLMNO", "PQRST"},
                                                         {"ABCDE", "FGHIJ", "KLMNO", "PQRST"});
    start(record);
    // Put the cursor where the case starts.
    files::BoardCell& first = state.record.cell(1, 5);
    first.highlight = 0;
    state.cursor_column = c.column;
    state.cursor_row = c.row;
    state.record.cell(c.column, c.row).highlight = 1;
    const files::BoardCell& from = state.record.cell(c.column, c.row);
    int from_x = from.screen_column, from_y = from.screen_row;
    press({c.key});
    EXPECT_EQ(state.cursor_column, c.expected_column);
    EXPECT_EQ(state.cursor_row, c.expected_row);
    EXPECT_EQ(highlighted_cells(), 1);
    EXPECT_EQ(state.record.cell(c.expected_column, c.expected_row).highlight, 1);
    const files::BoardCell& to = state.record.cell(c.expected_column, c.expected_row);
    EXPECT_EQ(olvarine::testing::attribute_at(program.screen, to.screen_column, to.screen_row),
              kHighlight);
    EXPECT_EQ(olvarine::testing::attribute_at(program.screen, from_x, from_y), 0x70);
  }
}

TEST_F(PlayLoopTest, FourRowCursorVisitsEveryRowInTurn) {
  start(testing::make_board({"ABC", "DEF", "GHI", "JKL"}, {"ABC", "DEF", "GHI", "JKL"}));
  std::vector<int> visited;
  for (int i = 0; i < 8; ++i) {
    press({kDown});
    visited.push_back(state.cursor_row);
  }
  EXPECT_EQ(visited, (std::vector<int>{6, 7, 8, 1, 2, 3, 4, 5}));
}

struct MoveCase {
  const char* name;
  std::vector<std::uint8_t> keys;
  int column;
  std::string quotation;  // shown letters of the column's quotation rows
  std::string letters;    // shown letters of its letter rows
  char hand;
};

// Column 1 of the cat board: quotation A, I, A; letter rows I, A, A.
// Column 2: a gap, S, a gap; letter rows Y, S, E.
TEST_F(PlayLoopTest, PickUpAndPutDown) {
  const std::vector<MoveCase> cases = {
      {"pick up", {kSpace}, 1, "   ", " AA", 'I'},
      {"put into a blank", {kSpace, kUp, kEnter}, 1, "  I", " AA", ' '},
      {"a placed letter goes straight back",
       {kSpace, kUp, kSpace, kLeftButton},
       1,
       "   ",
       "IAA",
       ' '},
      {"a held letter replaces a placed one",
       {kSpace, kUp, kSpace, kDown, kDown, kSpace, kUp, kUp, kSpace},
       1,
       "  A",
       "I A",
       ' '},
      {"an empty slot takes nothing", {kSpace, kSpace}, 1, "   ", " AA", 'I'},
      {"picking another letter returns the first", {kSpace, kDown, kSpace}, 1, "   ", "I A", 'A'},
      {"up and down keep the hand", {kSpace, kUp, kUp, kDown}, 1, "   ", " AA", 'I'},
      {"moving sideways puts it back", {kSpace, kRight, kLeft}, 1, "   ", "IAA", ' '},
      {"a gap takes nothing", {kRight, kSpace, kUp, kSpace}, 2, kGap + " " + kGap, " SE", 'Y'},
      {"a blank with an empty hand", {kUp, kSpace}, 1, "   ", "IAA", ' '},
      {"other keys do nothing", {'a', kHome, kF3, kMouseUp - 1}, 1, "   ", "IAA", ' '},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = PlayState{};
    start(testing::cat_board());
    press(c.keys);
    EXPECT_EQ(quotation_of(c.column), c.quotation);
    EXPECT_EQ(letters_of(c.column), c.letters);
    EXPECT_EQ(static_cast<char>(state.hand_letter), c.hand);
    EXPECT_EQ(state.holding(), c.hand != ' ');
    EXPECT_EQ(beeps(), 0u);
  }
}

TEST_F(PlayLoopTest, PlacedLetterRemembersItsSlotAndTheScreenFollows) {
  start(testing::cat_board());
  press({kDown, kSpace, kUp, kUp, kSpace});  // A from letter row 2 into quotation row 3
  EXPECT_EQ(state.record.cell(1, 3).source_row, 6);
  EXPECT_EQ(program.screen.cell_at(36, 9)->character, 'A');
  EXPECT_EQ(program.screen.cell_at(36, 13)->character, ' ');
  EXPECT_EQ(olvarine::testing::attribute_at(program.screen, 36, 9), kHighlight);
  press({kSpace});
  EXPECT_EQ(state.record.cell(1, 3).source_row, 0);
  EXPECT_EQ(program.screen.cell_at(36, 13)->character, 'A');
}

TEST_F(PlayLoopTest, PracticeModeRefusesWrongLettersAndKeepsRightOnes) {
  start(testing::cat_board());
  press({kF5, kSpace, kUp, kSpace});  // I held over row 3, whose letter is A
  EXPECT_EQ(beeps(), 1u);
  EXPECT_EQ(quotation_of(1), "   ");
  EXPECT_EQ(state.hand_letter, 'I');
  press({kUp, kSpace});  // row 2 wants I
  EXPECT_EQ(quotation_of(1), " I ");
  press({kSpace});  // a right letter stays
  EXPECT_EQ(beeps(), 2u);
  EXPECT_EQ(quotation_of(1), " I ");
  EXPECT_EQ(letters_of(1), " AA");
}

TEST_F(PlayLoopTest, PracticeModeLetsAWrongLetterPlacedEarlierOut) {
  start(testing::cat_board());
  press({kSpace, kUp, kSpace, kF5});  // I into row 3 before practice mode
  ASSERT_EQ(quotation_of(1), "  I");
  press({kSpace});
  EXPECT_EQ(quotation_of(1), "   ");
  EXPECT_EQ(letters_of(1), "IAA");
  // A right letter held over a wrong one replaces it.
  press({kF5, kDown, kSpace, kUp, kSpace, kF5});
  ASSERT_EQ(quotation_of(1), "  I");
  press({kDown, kDown, kSpace, kUp, kUp, kSpace});
  EXPECT_EQ(quotation_of(1), "  A");
  EXPECT_EQ(letters_of(1), "I A");
  EXPECT_EQ(beeps(), 0u);
}

TEST_F(PlayLoopTest, CheatFillsTheFirstBlankFromTheUpperSlot) {
  start(testing::cat_board());
  press({kF6});
  EXPECT_EQ(quotation_of(1), "A  ");
  EXPECT_EQ(letters_of(1), "I A");
  EXPECT_EQ(state.record.cell(1, 1).source_row, 6);
  EXPECT_EQ(state.cursor_column, 1);
  EXPECT_EQ(state.cursor_row, 5);
  EXPECT_EQ(program.screen.cell_at(36, 5)->character, 'A');
  press({kF6});  // the next blank in reading order is in column 3
  EXPECT_EQ(quotation_of(3), "C" + kGap + " ");
  EXPECT_EQ(letters_of(3), "MS ");
}

TEST_F(PlayLoopTest, CheatPassesOverABlankWhoseLetterIsHeldOrMisplaced) {
  start(testing::cat_board());
  // One A of column 1 stands wrongly in row 2, the other is in the hand.
  press({kDown, kSpace, kUp, kUp, kUp, kSpace, kDown, kDown, kDown, kDown, kSpace});
  ASSERT_EQ(quotation_of(1), " A ");
  ASSERT_EQ(letters_of(1), "I  ");
  ASSERT_EQ(state.hand_letter, 'A');
  press({kF6});
  EXPECT_EQ(quotation_of(1), " A ");
  EXPECT_EQ(letters_of(1), "I  ");
  EXPECT_EQ(quotation_of(3), "C" + kGap + " ");
  EXPECT_EQ(letters_of(3), "MS ");
  EXPECT_EQ(state.hand_letter, 'A');
  EXPECT_EQ(state.hand_row, 7);
  EXPECT_EQ(beeps(), 0u);
}

TEST_F(PlayLoopTest, CheatBeepsWhenNoBlankCanBeFilled) {
  start(testing::make_board({"A", "B", "C"}, {"A", "B", "C"}));
  // B wrongly into row 1, C into the hand: rows 2 and 3 want letters that no slot shows.
  press({kDown, kSpace, kUp, kUp, kUp, kUp, kSpace, kDown, kDown, kDown, kDown, kDown, kSpace});
  ASSERT_EQ(quotation_of(1), "B  ");
  ASSERT_EQ(letters_of(1), "A  ");
  files::PlayRecord before = state.record;
  press({kF6});
  EXPECT_EQ(beeps(), 1u);
  EXPECT_EQ(state.record, before);
}

TEST_F(PlayLoopTest, CheatWithNoBlankLeftDoesNothing) {
  start(testing::make_board({"A", "B", "C"}, {"C", "A", "B"}));
  press({kF6, kF6, kF6});
  ASSERT_EQ(quotation_of(1), "ABC");
  ASSERT_EQ(letters_of(1), "   ");
  files::PlayRecord before = state.record;
  press({kF6});
  EXPECT_EQ(state.record, before);
  EXPECT_EQ(beeps(), 0u);
}

TEST_F(PlayLoopTest, ResetBringsBackTheStartAndEmptiesTheHand) {
  start(testing::cat_board());
  const platform::ScreenCells start_screen = program.screen.cells();
  press({kSpace, kUp, kSpace, kRight, kRight, kF6, kF5, kDown, kSpace});
  ASSERT_TRUE(state.practice);
  ASSERT_EQ(state.hand_letter, 'M');
  press({kF2});
  EXPECT_EQ(state.hand_row, 0);
  EXPECT_FALSE(state.practice);
  EXPECT_EQ(state.cursor_column, 1);
  EXPECT_EQ(state.cursor_row, 5);
  EXPECT_EQ(highlighted_cells(), 1);
  files::PlayRecord expected = testing::cat_board();
  for (int c = 1; c <= 5; ++c) {
    for (int r : {1, 2, 3, 5, 6, 7}) {
      EXPECT_EQ(state.record.cell(c, r).shown_letter, expected.cell(c, r).shown_letter);
    }
  }
  EXPECT_EQ(program.screen.cells(), start_screen);
}

TEST_F(PlayLoopTest, LeaveKeys) {
  for (std::uint8_t key : {kEsc, kF10, kRightButton}) EXPECT_TRUE(is_leave_key(key));
  for (std::uint8_t key : {kSpace, kF9, kEnter, kLeftButton}) EXPECT_FALSE(is_leave_key(key));
  Script().gap(0).type(" ").esc().play(console);
  state.record = testing::cat_board();
  play_loaded_puzzle(program, state);  // returns, the script not used up
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_EQ(state.record.cell(1, 5).shown_letter, ' ');
}

TEST_F(PlayLoopTest, DamagedRecordIsRefusedWithAMessage) {
  files::PlayRecord record = testing::cat_board();
  record.row_count = 5;
  state.record = record;
  Script().type(" ").play(console);  // once the message shows
  play_loaded_puzzle(program, state);
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  std::vector<std::string> lines = platform::screen_lines(console.screens_at_input()[0]);
  EXPECT_NE(lines[5].find("║ This Acrostic is damaged and cannot be played. ║"), std::string::npos);
  EXPECT_EQ(console.screens_at_input()[0][(6 - 1) * 80 + 21 - 1].attribute, 0x4E);
  EXPECT_EQ(console.screens_at_input()[0][(5 - 1) * 80 + 20 - 1].character, 201);
  // Nothing of a board was drawn, and the box is gone again.
  EXPECT_EQ(program.screen.cell_at(21, 6)->character, ' ');
  EXPECT_EQ(program.screen.cell_at(3, 25)->character, ' ');
}

// --- saving a position through a real play file

std::vector<std::uint8_t> read_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void append(std::vector<std::uint8_t>& bytes, const files::PlayRecord& record) {
  files::PlayRecordBytes encoded = files::encode_play_record(record);
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

class SavePositionTest : public PlayLoopTest {
 protected:
  SavePositionTest() : here(directory.path()) {
    files::PlayRecord header;
    header.description = "Ann Example";
    puzzle = testing::cat_board();
    // Bytes the program never looks at must come back as they were.
    puzzle.description = "A much longer description than the clue";
    puzzle.description = "Cats at rest";
    puzzle.phrase_cells[0] = files::BoardCell{31, 13, 'Y', ' ', 0x1234, 0};
    puzzle.cell(9, 2).key_letter = 'Q';
    puzzle.cell(1, 4).shown_letter = 'Z';  // row 4 of a three-row board is not used
    other = testing::make_board({"AB", "CD", "EF"}, {"BA", "DC", "FE"});
    append(original, header);
    append(original, puzzle);
    append(original, other);
    std::ofstream("PUZ.OLP", std::ios::binary)
        .write(reinterpret_cast<const char*>(original.data()),
               static_cast<std::streamsize>(original.size()));
    author_name = program.play_file.open_for_play("PUZ");
  }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory here;
  // The player's own data folder, where only the positions of files that cannot be written go.
  olvarine::testing::TemporaryDirectory data_home;
  olvarine::testing::EnvironmentSetting data_home_setting{"XDG_DATA_HOME", data_home.path()};
  std::string author_name;
  files::PlayRecord puzzle, other;
  std::vector<std::uint8_t> original;
};

TEST_F(SavePositionTest, SavedPositionComesBackAndNothingElseChanges) {
  // I into quotation row 3 (wrong), A from letter row 3 into row 1 of column 1, then S of column 2
  // in the hand while the position is saved.
  Script()
      .gap(0)
      .type(" ")
      .up()
      .type(" ")
      .down(3)
      .type(" ")
      .up(5)
      .type(" ")
      .right()
      .down(4)
      .type(" ")
      .f(9)  // save the position
      .esc()
      .play(console);
  state = play_puzzle(program, author_name, 1);

  files::PlayRecord expected = puzzle;
  expected.cell(1, 1).shown_letter = 'A';
  expected.cell(1, 1).source_row = 7;
  expected.cell(1, 3).shown_letter = 'I';
  expected.cell(1, 3).source_row = 5;
  expected.cell(1, 5).shown_letter = ' ';
  expected.cell(1, 7).shown_letter = ' ';
  std::vector<std::uint8_t> wanted;
  files::PlayRecord header;
  header.description = "Ann Example";
  append(wanted, header);
  append(wanted, expected);
  append(wanted, other);
  // The letter held at the save is stored back in its slot, so no letter goes missing.
  EXPECT_EQ(read_bytes("PUZ.OLP"), wanted);
  EXPECT_TRUE(std::filesystem::is_empty(data_home.path()));

  Script().after(0).esc().play(console);
  state = play_puzzle(program, author_name, 1);
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 8; ++r) {
      SCOPED_TRACE(::testing::Message() << c << "," << r);
      EXPECT_EQ(state.record.cell(c, r).shown_letter, expected.cell(c, r).shown_letter);
      EXPECT_EQ(state.record.cell(c, r).source_row, expected.cell(c, r).source_row);
    }
  }
  EXPECT_EQ(console.cells()[(5 - 1) * 80 + 36 - 1].character, 'A');
}

TEST_F(SavePositionTest, NoHighlightFlagIsSavedAndPlayGoesOn) {
  Script().gap(0).right().f(9).type(" ").f(9).esc().play(console);
  state = play_puzzle(program, author_name, 1);
  files::PlayRecordBytes saved;
  std::vector<std::uint8_t> bytes = read_bytes("PUZ.OLP");
  ASSERT_EQ(bytes.size(), 3 * files::kPlayRecordSize);
  std::copy_n(bytes.begin() + files::kPlayRecordSize, files::kPlayRecordSize, saved.begin());
  files::PlayRecord record = files::decode_play_record(saved);
  for (int c = 1; c <= files::kBoardColumns; ++c) {
    for (int r = 1; r <= files::kBoardRows; ++r) EXPECT_EQ(record.cell(c, r).highlight, 0);
  }
  EXPECT_EQ(record.cell(2, 5).shown_letter, 'Y');  // the Y picked up after the first save is back
}

TEST_F(SavePositionTest, LeavingWithoutSavingKeepsTheFile) {
  Script().gap(0).type(" ").up().type(" ").f(6).esc().play(console);  // F6
  state = play_puzzle(program, author_name, 1);
  EXPECT_EQ(read_bytes("PUZ.OLP"), original);
  // The next time the puzzle is chosen it starts from the file again.
  Script().after(0).esc().play(console);
  state = play_puzzle(program, author_name, 1);
  files::PlayRecord expected = puzzle;
  expected.cell(1, 5).highlight = 1;  // the cursor
  EXPECT_EQ(state.record, expected);
}

TEST_F(SavePositionTest, DamagedRecordInTheFileIsNotPlayed) {
  files::PlayRecord damaged = puzzle;
  damaged.column_count = 99;
  std::vector<std::uint8_t> bytes(original.begin(), original.begin() + files::kPlayRecordSize);
  append(bytes, damaged);
  std::ofstream("PUZ.OLP", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  Script().type(" ").play(console);  // once the message shows
  state = play_puzzle(program, author_name, 1);
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  EXPECT_NE(
      platform::screen_lines(console.screens_at_input()[0])[5].find(std::string(kDamagedMessage)),
      std::string::npos);
  EXPECT_EQ(read_bytes("PUZ.OLP"), bytes);
}

}  // namespace
}  // namespace olvarine::play

namespace olvarine::play {
namespace {

// Where no home is set, there is no folder of the player's own to save the position in either.
TEST_F(SavePositionTest, F9OnAFileThatCannotBeWrittenWithoutAHomeSaysSoWritesNothingAndGoesOn) {
  olvarine::testing::EnvironmentSetting no_home("HOME", std::nullopt);
  olvarine::testing::EnvironmentSetting no_data_home("XDG_DATA_HOME", std::nullopt);
  files::OpenFault read_only;  // as for a file the player may only read
  program.play_file.close();
  program.play_file.file().inject_open_fault(&read_only);
  author_name = program.play_file.open_for_play("PUZ");
  ASSERT_FALSE(program.play_file.writable());
  Script().type(" ").f(9).play(console);  // pick up I, then F9
  Script().type("x").up().type(" ").esc().play(console);
  state = play_puzzle(program, author_name, 1);

  ASSERT_EQ(console.screens_at_input().size(), 6u);
  std::vector<std::string> message = platform::screen_lines(console.screens_at_input()[2]);
  // One sentence on two lines in one box, the second as wide as the first.
  EXPECT_NE(message[5].find(std::string(kCannotSaveMessage)), std::string::npos);
  std::string advice(kCannotSaveAdvice);
  advice.resize(kCannotSaveMessage.size(), ' ');
  EXPECT_NE(message[6].find("\u2551" + advice + "\u2551"), std::string::npos);
  EXPECT_NE(message[7].find("\u255a\u2550"), std::string::npos);  // the frame's bottom
  EXPECT_EQ(console.screens_at_input()[2][(6 - 1) * 80 + 40 - 1].attribute, 0x4E);
  EXPECT_EQ(console.screens_at_input()[2][(7 - 1) * 80 + 75 - 1].attribute, 0x4E);
  // The box is gone again and play went on: the letter in the hand went into the quotation.
  EXPECT_EQ(platform::screen_lines(console.screens_at_input()[3])[5].find("read-only"),
            std::string::npos);
  EXPECT_EQ(state.record.cell(1, 3).shown_letter, 'I');
  std::ifstream file("PUZ.OLP", std::ios::binary);
  std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  EXPECT_EQ(after, original);
}

}  // namespace
}  // namespace olvarine::play
