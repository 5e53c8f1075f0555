/*
 * Draws windows over a patterned screen and checks cell by cell what opening changes and what
 * closing puts back. Opening saves what lies under the window and the cursor, and closing restores
 * the latest one, so windows must be closed in the reverse order of opening. The tests compare
 * whole copies of the screen taken before each opening, which also catches a stray cell outside
 * the frame. The last two tests cover the message box, which opens and closes around a key press,
 * and the cursor's shape.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_console.h"
#include "screen/writers.h"
#include "support/inputs.h"

namespace olvarine::screen {
namespace {

using testing::Script;

// Dark grey on black. The shadow is a full block, so the foreground colour fills the cell.
constexpr std::uint8_t kShadowAttribute = 0x08;

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A screen where every cell differs, so that a wrong restore shows.
    for (int y = 1; y <= kRows; ++y) {
      // Cell (20, 7) gets 'B' with attribute 147 & 0x7F = 0x13. One column to the right the letter
      // moves on by one and the attribute by seven, so a restore shifted by a column is caught.
      // The letters stay within A to Z, so no cell can pass for a shadow before one is drawn.
      for (int x = 1; x <= kColumns; ++x) {
        *screen.cell_at(x, y) = Cell{static_cast<std::uint8_t>('A' + (x + y) % 26),
                                     static_cast<std::uint8_t>((x * 7 + y) & 0x7F)};
      }
    }
    screen.cursor = Cursor{12, 7, 6, 7};
  }
  bool is_shadow(int x, int y) const {
    const Cell* cell = screen.cell_at(x, y);
    return cell->character == 219 && cell->attribute == kShadowAttribute;
  }

  platform::ScriptedConsole console;
  Screen screen{console};
};

// The shadow falls to the left and below. It starts one row under the top edge, at row 6, and its
// bottom part stops two columns short of the right edge, at 28 for an edge at 30.
TEST_F(WindowsTest, AShadowedWindowDrawsItsShadowAndCloseRestoresEverything) {
  const ScreenCells before = screen.cells();
  open_window(screen, {10, 5, 30, 10}, on(kYellow, kBlue), BoxStyle::kDoubleShadowed);
  EXPECT_EQ(screen.cell_at(10, 5)->character, 201);  // the frame of style 2
  EXPECT_EQ(screen.cell_at(30, 10)->character, 188);
  EXPECT_EQ(screen.cell_at(20, 7)->character, ' ');
  // Yellow is 14 and blue is 1, and the background takes the high half: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(screen.cell_at(20, 7)->attribute, 0x1E);
  for (int y = 6; y <= 11; ++y) EXPECT_TRUE(is_shadow(9, y)) << y;
  for (int x = 10; x <= 28; ++x) EXPECT_TRUE(is_shadow(x, 11)) << x;
  EXPECT_FALSE(is_shadow(9, 5));
  EXPECT_FALSE(is_shadow(29, 11));
  EXPECT_FALSE(is_shadow(31, 6));
  EXPECT_EQ(screen.cursor, (Cursor{12, 7, 6, 7}));  // opening leaves the cursor alone

  // The cursor is moved and hidden so that the check after closing proves it was restored and not
  // merely left alone.
  place_cursor(screen, 3, 3);
  hide_cursor(screen);
  close_window(screen);
  EXPECT_EQ(screen.cells(), before);
  EXPECT_EQ(screen.cursor, (Cursor{12, 7, 6, 7}));
  EXPECT_TRUE(screen.windows.empty());
}

TEST_F(WindowsTest, StylesBelowFiveAndWindowsAtColumnOneHaveNoShadow) {
  const ScreenCells before = screen.cells();
  open_window(screen, {10, 5, 30, 10}, on(kYellow, kBlue), BoxStyle::kDouble);
  EXPECT_FALSE(is_shadow(9, 6));
  EXPECT_FALSE(is_shadow(10, 11));
  close_window(screen);
  // A window at column 1 has no column to its left for the shadow, and the part below it is left
  // out as well.
  open_window(screen, {1, 5, 30, 10}, on(kYellow, kBlue), BoxStyle::kSingleShadowed);
  EXPECT_EQ(screen.cell_at(1, 5)->character, 218);  // style 1 frame
  EXPECT_FALSE(is_shadow(1, 11));
  EXPECT_FALSE(is_shadow(2, 11));
  close_window(screen);
  EXPECT_EQ(screen.cells(), before);
}

TEST_F(WindowsTest, AWindowOnTheBottomRowHasNoBottomShadow) {
  const ScreenCells before = screen.cells();
  open_window(screen, {10, 20, 30, 25}, on(kYellow, kBlue), BoxStyle::kDoubleTopBottomShadowed);
  // The left part of the shadow would end at row 26, one below the last, so it is cut off at row
  // 25.
  for (int y = 21; y <= 25; ++y) EXPECT_TRUE(is_shadow(9, y)) << y;
  EXPECT_EQ(screen.cell_at(20, 25)->character, 205);  // style 4: double bottom line
  EXPECT_EQ(screen.cell_at(30, 25)->character, 190);
  close_window(screen);
  EXPECT_EQ(screen.cells(), before);
}

// Ten windows can be saved. The eleventh draws nothing but must still be counted, or the first
// close would take away the tenth window and the comparison with with_ten would fail.
TEST_F(WindowsTest, TheEleventhWindowIsSkippedAndItsCloseRestoresNothing) {
  std::vector<ScreenCells> under;
  for (int i = 0; i < 10; ++i) {
    under.push_back(screen.cells());
    // Each window lies one column and one row further than the last and overlaps it, so a wrong
    // order of restoring would leave remains. The styles run through 5 to 9, which have shadows to
    // restore too.
    open_window(screen, {2 + i, 2 + i, 20 + i, 8 + i}, on(kWhite, static_cast<Colour>(i % 8)),
                static_cast<BoxStyle>(5 + i % 5));
  }
  const ScreenCells with_ten = screen.cells();
  open_window(screen, {40, 2, 70, 20}, on(kYellow, kRed), BoxStyle::kDouble);
  EXPECT_EQ(screen.cells(), with_ten);
  close_window(screen);
  EXPECT_EQ(screen.cells(), with_ten);
  for (int i = 9; i >= 0; --i) {
    close_window(screen);
    EXPECT_EQ(screen.cells(), under[static_cast<std::size_t>(i)]) << i;
  }
  close_window(screen);  // nothing open: nothing happens
  EXPECT_EQ(screen.cells(), under[0]);
}

TEST_F(WindowsTest, MessageBoxShowsTheMessageUntilAKeyAndTakesTheKey) {
  const ScreenCells before = screen.cells();
  Script().after(100).type("y").play(console);
  message_box(screen, {20, 10}, on(kYellow, kRed), BoxStyle::kDouble, "Disk full");
  // The snapshot is taken as the key is read, the one moment when the box is on the screen. The
  // check must be an ASSERT because the next line takes element 0.
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  const ScreenCells& shown = console.screens_at_input()[0];
  auto at = [&](int x, int y) { return shown[static_cast<std::size_t>((y - 1) * 80 + x - 1)]; };
  EXPECT_EQ(at(20, 10).character, 201);
  // The nine letters of "Disk full" put the right edge at 20 + 9 + 1 = 30.
  EXPECT_EQ(at(30, 10).character, 187);  // x + length + 1
  EXPECT_EQ(at(30, 12).character, 188);
  EXPECT_EQ(at(21, 11).character, 'D');
  EXPECT_EQ(at(29, 11).character, 'l');
  EXPECT_EQ(at(21, 11).attribute, 0x4E);
  // Column 31 is just outside the box and must be as it was, since this style has no shadow.
  EXPECT_EQ(at(31, 11), before[(11 - 1) * 80 + 30]);
  EXPECT_EQ(screen.cells(), before);
  // The key must be gone from both the console and the screen's own buffer, or the caller would
  // get it as its next input.
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_TRUE(screen.keyboard_buffer.empty());
}

TEST_F(WindowsTest, CursorShapes) {
  struct Case {
    char letter;
    int start, end;
  };
  const std::vector<Case> cases = {{'N', 6, 7}, {'n', 6, 7}, {'O', 14, 0}, {'o', 14, 0},
                                   {'F', 0, 7}, {'f', 0, 7}, {'H', 4, 6},  {'h', 4, 6}};
  for (const Case& c : cases) {
    // Setting another shape first keeps a letter that does nothing from passing on the shape left
    // by the case before it.
    set_cursor_shape(screen, 3, 3);
    set_cursor_by_letter(screen, c.letter);
    EXPECT_EQ(screen.cursor.start_line, c.start) << c.letter;
    EXPECT_EQ(screen.cursor.end_line, c.end) << c.letter;
  }
  set_cursor_shape(screen, 3, 5);
  set_cursor_by_letter(screen, 'X');
  EXPECT_EQ(read_cursor(screen), (Cursor{12, 7, 3, 5}));
  hide_cursor(screen);
  EXPECT_FALSE(platform::cursor_visible(screen.cursor));
  show_cursor(screen);
  EXPECT_EQ(read_cursor(screen), (Cursor{12, 7, 6, 7}));
  screen.colour_display = false;
  show_cursor(screen);
  EXPECT_EQ(read_cursor(screen), (Cursor{12, 7, 12, 13}));
}

}  // namespace
}  // namespace olvarine::screen
