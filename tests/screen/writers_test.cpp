/*
 * Draws on a Screen through the free writer functions and reads the characters, attributes, text
 * window and cursor back from it. Positions are 1-based, column first, on 80 columns by 25 rows,
 * while row_text gives a string, so column n stands at index n - 1. An attribute byte holds the
 * background in its high half and the foreground in its low half. The in_window writers and
 * place_cursor count from the corner of the text window, but the window and cursor are read back
 * in screen coordinates, so a window has to be set before they are used.
 */
#include "screen/writers.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "support/screen_text.h"

namespace olvarine::screen {
namespace {

class WritersTest : public ::testing::Test {
 protected:
  platform::ScriptedConsole console;
  // Declared after the console it is built on, since members are constructed in order of
  // declaration.
  Screen screen{console};
};

// A and B fill columns 79 and 80, so C and D go on at columns 1 and 2 of row 2. Yellow (14) on
// blue (1) gives 1 * 16 + 14 = 0x1E.
TEST_F(WritersTest, WriteAtRunsPastColumn80OntoTheNextRow) {
  write_at(screen, {79, 1}, on(kYellow, kBlue), "ABCD");
  EXPECT_EQ(screen.cell_at(79, 1)->character, 'A');
  EXPECT_EQ(screen.cell_at(80, 1)->character, 'B');
  EXPECT_EQ(screen.cell_at(1, 2)->character, 'C');
  EXPECT_EQ(screen.cell_at(2, 2)->attribute, 0x1E);
}

// Row 25 has room for A and B; C and D would need a row 26. The second text starts before the
// first cell, and the blank at (1, 1) shows that it is not moved into the corner.
TEST_F(WritersTest, WriteAtDropsWhatFallsOffTheEndOfTheScreen) {
  write_at(screen, {79, 25}, on(kLightGrey, kBlack), "ABCD");
  EXPECT_EQ(screen.cell_at(80, 25)->character, 'B');
  write_at(screen, {-5, 0}, on(kLightGrey, kBlack), "XYZ");  // nothing lands, nothing breaks
  EXPECT_EQ(screen.cell_at(1, 1)->character, ' ');
}

// The two numbers after the screen are the left and right columns. ABC in columns 1 to 10 leaves 7
// spare, halved and rounded down to 3, so it starts at column 4. LONGER has 6 letters for the 3
// columns 5 to 7: it starts at 5 and runs past column 7 uncut.
TEST_F(WritersTest, WriteCentredPlacesShortTextAndStartsLongTextAtTheLeft) {
  write_centred(screen, 1, 10, 1, on(kLightGrey, kBlack), "ABC");
  EXPECT_EQ(screen.cell_at(4, 1)->character, 'A');
  write_centred(screen, 5, 7, 2, on(kLightGrey, kBlack), "LONGER");
  EXPECT_EQ(testing::text_at(screen, {5, 2}, 6), "LONGER");
}

TEST_F(WritersTest, ClearRegionStopsAtColumn80) {
  // K marks the first cell of the next row, which a clear running on from column 80 would wipe.
  write_at(screen, {1, 2}, on(kLightGrey, kBlack), "K");
  clear_region(screen, {75, 1, 200, 1}, on(kWhite, kRed));
  EXPECT_EQ(screen.cell_at(80, 1)->attribute, 0x4F);
  EXPECT_EQ(screen.cell_at(1, 2)->character, 'K');
}

TEST_F(WritersTest, DrawBoxStyles) {
  draw_box(screen, {10, 2, 11, 4}, on(kWhite, kBlue),
           BoxStyle::kSingle);  // X2 = X1 + 1: corners and sides only
  EXPECT_EQ(screen.row_text(2).substr(9, 2), "\xDA\xBF");
  EXPECT_EQ(screen.row_text(3).substr(9, 2), "\xB3\xB3");
  EXPECT_EQ(screen.row_text(4).substr(9, 2), "\xC0\xD9");
  // One character serves for corners and sides alike, and the inside keeps its blanks.
  draw_box(screen, {20, 2, 24, 4}, on(kWhite, kBlue), box_of_character('\xB1'));
  EXPECT_EQ(screen.row_text(2).substr(19, 5), std::string(5, '\xB1'));
  EXPECT_EQ(screen.row_text(3).substr(19, 5), "\xB1   \xB1");
  EXPECT_EQ(screen.row_text(4).substr(19, 5), std::string(5, '\xB1'));
  draw_filled_box(screen, {30, 2, 34, 4}, on(kYellow, kRed), BoxStyle::kDoubleSides);
  EXPECT_EQ(screen.row_text(2).substr(29, 5), "\xD6\xC4\xC4\xC4\xB7");
  EXPECT_EQ(screen.row_text(4).substr(29, 5), "\xD3\xC4\xC4\xC4\xBD");
  EXPECT_EQ(screen.cell_at(32, 3)->attribute, on(kYellow, kRed).attribute());
  // With two rows there is a top and a bottom edge and no side row between them.
  draw_box(screen, {40, 2, 42, 3}, on(kLightGrey, kBlack), BoxStyle::kDoubleTopBottom);
  EXPECT_EQ(screen.row_text(2).substr(39, 3), "\xD5\xCD\xB8");
  EXPECT_EQ(screen.row_text(3).substr(39, 3), "\xD4\xCD\xBE");
}

TEST_F(WritersTest, ColoursAreCombinedIntoOneAttribute) {
  // Blinking is bit 7 of the attribute: 0x1E with 0x80 added is 0x9E.
  write_at(screen, {1, 1}, blinking(on(kYellow, kBlue)), "B");
  EXPECT_EQ(screen.cell_at(1, 1)->attribute, 0x9E);
  set_text_colours(screen, on(kLightGrey, kBlue));
  // Changes the foreground and sets the blink while the blue background stays. After the next two
  // calls the blink bit is clear again and the byte is 4 * 16 + 15 = 0x4F.
  set_text_foreground(screen, kYellow, true);
  EXPECT_EQ(screen.text_attribute, 0x9E);
  set_text_foreground(screen, kWhite);
  set_text_background(screen, kRed);
  EXPECT_EQ(screen.text_attribute, 0x4F);
}

TEST_F(WritersTest, TextOnlyAndRecolourKeepTheOtherHalfOfEachCell) {
  write_at(screen, {5, 3}, on(kYellow, kBlue), "abc");
  // Puts X and Y over a and b but leaves their 0x1E. The recolouring then covers columns 6 and 7,
  // so Y changes colour and X does not.
  write_text_only(screen, {5, 3}, "XY");
  recolour_region(screen, {6, 3, 7, 3}, on(kBlack, kLightGrey));
  EXPECT_EQ(testing::text_at(screen, {5, 3}, 3), "XYc");
  EXPECT_EQ(screen.cell_at(5, 3)->attribute, 0x1E);
  EXPECT_EQ(screen.cell_at(6, 3)->attribute, 0x70);
  recolour_region(screen, {1, 5, 80, 4}, on(kBlack, kLightGrey));  // bottom above top: nothing
  EXPECT_EQ(screen.cell_at(1, 4)->attribute, 0x07);
  fill_area(screen, {2, 10, 4, 11}, on(kBlue, kBlack), '\xB2');
  EXPECT_EQ(screen.row_text(11).substr(0, 5), " \xB2\xB2\xB2 ");
  EXPECT_EQ(screen.cell_at(4, 10)->attribute, 0x01);
}

class WindowWritersTest : public WritersTest {
 protected:
  // Window position (x, y) is screen position (10 + x, 5 + y) in these tests.
  void SetUp() override { set_text_window(screen, {11, 6, 20, 10}); }  // 10 wide, 5 high
};

TEST_F(WindowWritersTest, WriteInWindowIsCutAtTheRightEdge) {
  // Window column 8 is screen column 18, which leaves room for three letters up to column 20. D
  // would fall on column 21, so that cell must keep its blank and its 0x07.
  write_in_window(screen, {8, 2}, "ABCDEF", on(kYellow, kRed));
  EXPECT_EQ(testing::text_at(screen, {18, 7}, 4), "ABC ");
  EXPECT_EQ(screen.cell_at(18, 7)->attribute, on(kYellow, kRed).attribute());
  EXPECT_EQ(screen.cell_at(21, 7)->attribute, 0x07);
  // Comparing all cells catches a stray write wherever it lands, not just near the window.
  const ScreenCells before = screen.cells();
  write_in_window(screen, {11, 1}, "X", on(kYellow, kRed));  // right of the window
  write_in_window(screen, {1, 6}, "X", on(kYellow, kRed));   // below it
  write_in_window(screen, {1, 1}, "", on(kYellow, kRed));
  EXPECT_EQ(screen.cells(), before);
}

TEST_F(WindowWritersTest, FillInWindowIsClippedTheSameWay) {
  // Starts at screen column 15 of row 10, the window's last row, so 6 of the 20 stars fit. The
  // text read from column 11 shows the 4 blanks before them and the untouched column 21.
  fill_in_window(screen, {5, 5}, 20, '*', on(kWhite, kBlue));
  EXPECT_EQ(testing::text_at(screen, {11, 10}, 11), "    ****** ");
  const ScreenCells before = screen.cells();
  fill_in_window(screen, {1, 1}, 0, '*', on(kWhite, kBlue));
  fill_in_window(screen, {1, 7}, 3, '*', on(kWhite, kBlue));
  EXPECT_EQ(screen.cells(), before);
}

TEST_F(WritersTest, TitledFrameCentresTheTitleAndCutsALongOne) {
  draw_titled_frame(screen, {1, 1, 10, 4}, "AB", on(kWhite, kBlue), BoxStyle::kDouble);
  // The frame has 8 columns between its corners; AB leaves 6, so 3 line characters stand on either
  // side. The literal is split because a hex escape takes in the hex digits after it: AB directly
  // after \xCD would become part of that escape.
  EXPECT_EQ(screen.row_text(1).substr(0, 10),
            "\xC9\xCD\xCD\xCD"
            "AB"
            "\xCD\xCD\xCD\xBB");
  EXPECT_EQ(screen.row_text(2).substr(0, 10), "\xBA        \xBA");
  EXPECT_EQ(screen.row_text(4).substr(0, 10), "\xC8" + std::string(8, '\xCD') + "\xBC");
  // The title starts after the left corner and is cut at the frame's last column: 9 of its 12
  // letters fit, the ninth in place of the right corner. Column 11, outside the frame, stays
  // blank.
  draw_titled_frame(screen, {1, 6, 10, 8}, "ABCDEFGHIJKL", on(kWhite, kBlue), BoxStyle::kSingle);
  EXPECT_EQ(screen.row_text(6).substr(0, 11),
            "\xDA"
            "ABCDEFGHI ");
  draw_titled_frame(screen, {1, 10, 6, 11}, "", on(kWhite, kBlue), BoxStyle::kSingle);
  EXPECT_EQ(screen.row_text(10).substr(0, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(screen.cell_at(3, 10)->attribute, 0x1F);
}

TEST_F(WritersTest, TitledPanelBecomesTheTextWindow) {
  open_titled_panel(screen, {5, 3, 20, 8}, "Help", on(kYellow, kBlue), on(kWhite, kBlue),
                    BoxStyle::kSingle);
  // The text window is the frame's inside, one cell in from each edge, and the cursor goes to its
  // top left cell. The inside takes the first pair of colours and the frame the second.
  EXPECT_EQ(screen.text_window.x1, 6);
  EXPECT_EQ(screen.text_window.y1, 4);
  EXPECT_EQ(screen.text_window.x2, 19);
  EXPECT_EQ(screen.text_window.y2, 7);
  EXPECT_EQ(screen.cell_at(6, 4)->attribute, 0x1E);
  EXPECT_EQ(screen.cell_at(5, 4)->attribute, 0x1F);
  EXPECT_EQ(screen.cell_at(21, 4)->attribute, 0x07);
  EXPECT_EQ(screen.cursor.column, 6);
  EXPECT_EQ(screen.cursor.row, 4);
}

TEST_F(WritersTest, TextOutputWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  write_at(screen, {1, 2}, on(kLightGrey, kBlack), "outside above");
  write_at(screen, {1, 6}, on(kLightGrey, kBlack), "outside below");
  set_text_window(screen, {5, 3, 9, 5});
  set_text_colours(screen, on(kYellow, kBlue));
  // The window is 5 wide, so ABCDE fills its first row, FG wraps to the second, and the cursor
  // waits behind G at column 5 + 2 = 7.
  write_text(screen, "ABCDEFG");
  EXPECT_EQ(testing::text_at(screen, {5, 3}, 5), "ABCDE");
  EXPECT_EQ(testing::text_at(screen, {5, 4}, 5), "FG   ");
  EXPECT_EQ(screen.cursor.column, 7);
  EXPECT_EQ(screen.cursor.row, 4);
  write_line(screen, "");     // to the bottom row
  write_line(screen, "one");  // its line feed on the bottom row scrolls the window up
  EXPECT_EQ(testing::text_at(screen, {5, 3}, 5), "FG   ");
  EXPECT_EQ(testing::text_at(screen, {5, 4}, 5), "one  ");
  EXPECT_EQ(testing::text_at(screen, {5, 5}, 5), "     ");
  EXPECT_EQ(screen.cell_at(8, 5)->attribute, 0x1E);  // the new row is blank in the text colours
  EXPECT_EQ(screen.cursor.column, 5);
  EXPECT_EQ(screen.cursor.row, 5);
  write_text(screen, "two");
  EXPECT_EQ(testing::text_at(screen, {5, 5}, 5), "two  ");
  // The scroll must move the window's cells alone: the rows above and below it, and the columns to
  // its left and right, are as they were.
  EXPECT_EQ(testing::text_at(screen, {1, 2}, 13), "outside above");
  EXPECT_EQ(testing::text_at(screen, {1, 6}, 13), "outside below");
  EXPECT_EQ(testing::text_at(screen, {1, 3}, 4), "    ");
  EXPECT_EQ(testing::text_at(screen, {10, 3}, 3), "   ");
}

TEST_F(WritersTest, TextWindowIsClearedInTheTextColours) {
  write_at(screen, {10, 10}, on(kLightGrey, kBlack), "keep");
  set_text_window(screen, {2, 2, 5, 3});
  set_text_colours(screen, on(kWhite, kRed));
  // Uses the current text colours, so they have to be set first.
  clear_text_window(screen);
  EXPECT_EQ(screen.cell_at(2, 2)->attribute, 0x4F);
  EXPECT_EQ(screen.cell_at(5, 3)->attribute, 0x4F);
  EXPECT_EQ(screen.cell_at(6, 3)->attribute, 0x07);
  EXPECT_EQ(testing::text_at(screen, {10, 10}, 4), "keep");
  // Column 4, row 2 of a window whose corner is (2, 2) is screen position (5, 3). The window is 4
  // wide, so column 5 in the next call is already outside.
  place_cursor(screen, 4, 2);
  EXPECT_EQ(screen.cursor.column, 5);
  EXPECT_EQ(screen.cursor.row, 3);
  place_cursor(screen, 5, 1);  // outside the window: the cursor stays
  EXPECT_EQ(screen.cursor.column, 5);
}

}  // namespace
}  // namespace olvarine::screen
