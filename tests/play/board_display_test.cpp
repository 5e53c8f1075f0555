/*
 * Checks what the board drawing code puts on an 80 by 25 text screen. Some tests run the real play
 * loop on a scripted console: keys are queued first, play() runs until the script is used up, and
 * then the console's cells, clock and recorded screens are compared with golden files or single
 * attributes. Other tests call the drawing functions directly on program.screen and never enter
 * the loop. Screen positions are 1-based and follow from the layout in make_board.
 */
#include "board/board_display.h"

#include <gtest/gtest.h>

#include "files/source_record.h"
#include "platform/code_page.h"
#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "play/play_loop.h"
#include "program/framed_screen.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "screen/writers.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

using olvarine::testing::Script;

using olvarine::testing::attribute_at;
using olvarine::testing::screen_matches_golden;
using platform::ScriptExhausted;

// Takes a string rather than a char because the box-drawing characters are several bytes long in
// UTF-8. An n of zero or less gives an empty string.
std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

constexpr std::uint8_t kCellNormal = 0x70;       // 0 on 7
// Expected on cells drawn with their highlight flag set, the cursor's cell among them, and on part
// of the key line in practice mode.
constexpr std::uint8_t kCellHighlighted = 0x4E;  // 14 on 4

// The console is declared before the program because members are built in that order and the
// program is given the console.
class BoardDisplayTest : public ::testing::Test {
 protected:
  // Plays the record until the key script is used up.
  void play(const files::PlayRecord& record) {
    // Works on a copy, so the caller's record stays as it was. Running out of keys is the expected
    // way out, so a script for this helper must not contain a leave key such as Esc: the loop
    // would return without throwing.
    PlayState state;
    state.record = record;
    state.author_name = author_name;
    state.puzzle_number = 1;
    EXPECT_THROW(play_loaded_puzzle(program, state), ScriptExhausted);
  }

  const std::string author_name = "Ann Example";
  platform::ScriptedConsole console;
  program::Program program{console, {}};
};

// With no keys queued the loop throws at its first wait for input, which leaves the opening screen
// to compare.
TEST_F(BoardDisplayTest, ThreeRowBoardAtTheStartOfPlay) {
  play(testing::cat_board());
  // The cursor starts on the top letter of column 1; every other cell is in the board colours.
  EXPECT_TRUE(screen_matches_golden(console.cells(), "board_three_rows.txt"));
}

TEST_F(BoardDisplayTest, FourRowThirtyColumnBoardSpansColumnsTenToSeventy) {
  files::PlayRecord record =
      testing::make_board({"THE QUICK BROWN FOX JUMPS OVER", "THE LAZY DOG AND THEN RUNS OFF",
                           "INTO THE WOODS WHERE IT HIDES ", "UNTIL NIGHT FALLS ONCE AGAIN  "},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "EFGHIJKLMNOPQRSTUVWXYZABCDEFGH",
                           "IJKLMNOPQRSTUVWXYZABCDEFGHIJKL", "MNOPQRSTUVWXYZABCDEFGHIJKLMNOP"},
                          "An old typing exercise", "");
  play(record);
  EXPECT_TRUE(screen_matches_golden(console.cells(), "board_four_rows_wide.txt"));
  // Thirty columns start at x0 = (80 - 60) / 2 = 10, so column 1 is at 10 + 2 - 1 = 11 and column
  // 30 at 69. With four rows the letter rows are at 12, 14, 16 and 18, so these are the first and
  // last letter cells.
  EXPECT_EQ(console.attribute(11, 12), kCellHighlighted);
  EXPECT_EQ(console.attribute(69, 18), kCellNormal);
}

TEST_F(BoardDisplayTest, HelpWindowCoversTheBoardUntilAKeyAndLeavesItUnchanged) {
  Script().after(0).f(1).at(5000).type("x").play(console);
  play(testing::cat_board());
  ASSERT_EQ(console.screens_at_input().size(), 2u);
  EXPECT_TRUE(screen_matches_golden(console.screens_at_input()[1], "board_help.txt"));
  // Cells are stored row by row from index 0: column 11 of row 7 is 6 * 80 + 10 = 490.
  EXPECT_EQ(console.screens_at_input()[1][(7 - 1) * 80 + 11 - 1].attribute, 0x30);  // 0 on 3
  EXPECT_EQ(console.input_times()[1], 5000);
  // The key that closed the window was used up, and the board came back whole.
  EXPECT_EQ(console.now(), 5000);
  EXPECT_TRUE(screen_matches_golden(console.cells(), "board_three_rows.txt"));
}

TEST_F(BoardDisplayTest, HelpWindowClosesByItselfAfterTwentySeconds) {
  // No second key is queued, so only the window's own time limit can close it.
  Script().after(0).f(1).play(console);
  play(testing::cat_board());
  EXPECT_EQ(console.now(), 19900);
  EXPECT_TRUE(screen_matches_golden(console.cells(), "board_three_rows.txt"));
}

TEST_F(BoardDisplayTest, KeyLineShowsTrainInPracticeMode) {
  Script().after(0).f(5).play(console);  // F5
  play(testing::cat_board());
  // Columns 28 to 32 are the five lit cells; 27 and 33 check that the colour stops at both ends.
  EXPECT_EQ(console.attribute(28, 25), kCellHighlighted);
  EXPECT_EQ(console.attribute(32, 25), kCellHighlighted);
  EXPECT_EQ(console.attribute(27, 25), 0x0F);
  EXPECT_EQ(console.attribute(33, 25), 0x0F);
}

TEST_F(BoardDisplayTest, OnlyCellDrawingShowsHighlights) {
  files::PlayRecord record = testing::cat_board();
  // Cell (3, 2) is the gap in "IS ON", at screen column 34 + 6 = 40, row 3 + 4 = 7. Cell (4, 6) is
  // the second letter row of column 4, at column 42, row 13.
  record.cell(3, 2).highlight = 1;
  record.cell(4, 6).highlight = 1;
  board::draw_whole_board(program.screen, record, author_name);
  EXPECT_EQ(attribute_at(program.screen, 40, 7), kCellNormal);
  EXPECT_EQ(attribute_at(program.screen, 42, 13), kCellNormal);
  board::draw_cell(program.screen, record, 3, 2);
  EXPECT_EQ(attribute_at(program.screen, 40, 7), kCellHighlighted);
  EXPECT_EQ(program.screen.cell_at(40, 7)->character, files::kGapBlock);
  board::redraw_column(program.screen, record, 4);
  EXPECT_EQ(attribute_at(program.screen, 42, 13), kCellHighlighted);
  // Column 4's first letter row has no flag, so redrawing the column must leave it in the normal
  // colours.
  EXPECT_EQ(attribute_at(program.screen, 42, 11), kCellNormal);
}

TEST_F(BoardDisplayTest, ShortPlainFramedScreenEndsOnRow24) {
  program::draw_framed_screen(program.screen, " Title ", program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  // The 7 characters of the title leave 78 - 7 = 71 cells between the corners; the odd one goes to
  // the left, giving 36 and 35.
  EXPECT_EQ(platform::cp437_to_utf8(program.screen.row_text(1)),
            "╔" + repeat("═", 36) + " Title " + repeat("═", 35) + "╗");
  EXPECT_EQ(platform::cp437_to_utf8(program.screen.row_text(2)), "║" + repeat(" ", 78) + "║");
  EXPECT_EQ(platform::cp437_to_utf8(program.screen.row_text(24)), "╚" + repeat("═", 78) + "╝");
  EXPECT_EQ(program.screen.row_text(25), std::string(80, ' '));
  EXPECT_EQ(attribute_at(program.screen, 2, 2), on(kYellow, kBlue).attribute());
  EXPECT_EQ(attribute_at(program.screen, 1, 24), on(kWhite, kBlue).attribute());
  EXPECT_EQ(attribute_at(program.screen, 1, 25), on(kYellow, kBlack).attribute());
  EXPECT_EQ(program.screen.text_window.x1, 1);
  EXPECT_EQ(program.screen.text_window.y1, 1);
  EXPECT_EQ(program.screen.text_window.y2, 25);
}

TEST_F(BoardDisplayTest, SolutionShowsEveryKeyLetterAndTheDescription) {
  files::SourceRecord source;
  files::PlayRecord play_record = testing::cat_board();
  source.column_count = play_record.column_count;
  source.row_count = play_record.row_count;
  source.description = play_record.description.str();
  // At the start position the shown letters of the quotation are blank, so the letters expected
  // below can only come from the key letters.
  source.board = play_record.board;
  screen::clear_region(program.screen, screen::kWholeScreen, on(kYellow, kBlue));
  board::draw_solution(program.screen, source);
  // Five cells and the six lines around them take 2 * 5 + 1 = 11 characters, from column 35 on.
  auto board_row = [&](int y) { return olvarine::testing::text_at(program.screen, {35, y}, 11); };
  EXPECT_EQ(olvarine::testing::text_at(program.screen, {34, 3}, 12), "Cats at rest");
  EXPECT_EQ(attribute_at(program.screen, 34, 3), on(kYellow, kBlue).attribute());
  EXPECT_EQ(board_row(5), "║A│█│C│A│T║");
  EXPECT_EQ(board_row(7), "║I│S│█│O│N║");
  EXPECT_EQ(board_row(9), "║A│█│M│A│T║");
  EXPECT_EQ(board_row(10), "╚═╧═╧═╧═╧═╝");
  EXPECT_EQ(attribute_at(program.screen, 38, 5), kCellNormal);
  EXPECT_EQ(attribute_at(program.screen, 36, 5), kCellNormal);
  // The letter rows are not part of the solution.
  EXPECT_EQ(board_row(11), std::string(11, ' '));
}

// A record from a damaged file may hold any counts and positions: drawing it stays on the screen.
TEST_F(BoardDisplayTest, DamagedRecordsDrawWithinTheScreen) {
  files::PlayRecord widest = testing::cat_board();
  widest.column_count = 38;
  widest.row_count = 4;
  board::draw_whole_board(program.screen, widest, author_name);
  // Row text is indexed from 0, so index 1 is column 2. The bytes are the code page 437 top
  // corners of a frame 2 * 38 + 1 = 77 characters wide.
  EXPECT_EQ(program.screen.row_text(3)[1], '\xC9');   // column 2
  EXPECT_EQ(program.screen.row_text(3)[77], '\xBB');  // column 78

  // 39 is one more than the widest board above. 32000 still fits the 16-bit field, but twice that
  // would not.
  for (std::int16_t columns : {-5, 0, 39, 32000}) {
    for (std::int16_t rows : {-1, 0, 2, 5, 9}) {
      files::PlayRecord record = testing::cat_board();
      record.column_count = columns;
      record.row_count = rows;
      // 255 lies far beyond the last column and row, and 0 lies before the first, as positions
      // count from 1.
      record.cell(1, 1).screen_column = 255;
      record.cell(1, 1).screen_row = 255;
      record.cell(2, 1).screen_column = 0;
      record.cell(2, 1).screen_row = 0;
      record.description.bytes()[0] = 255;
      board::draw_whole_board(program.screen, record, std::string(300, 'x'));
      // Runs past both ends, so column numbers that no board has are passed in too.
      for (int c = -2; c <= 40; ++c) board::redraw_column(program.screen, record, c);
      files::SourceRecord source;
      source.column_count = columns;
      source.row_count = rows;
      source.board = record.board;
      board::draw_solution(program.screen, source);
    }
  }
}

}  // namespace
}  // namespace olvarine::play
