/*
 * Runs the bar menus on a scripted console and checks what they return and what they draw. A test
 * queues its whole input with `Script().play` before it calls `run_bar_menu`, which takes inputs
 * until one of them chooses an item and returns that item's number, counted from 1. The test then
 * reads rows 24 (the items) and 25 (the help line) back from the same screen, both text and
 * attributes. Inputs still pending show that the menu stopped at the choice. The last test calls
 * the hot letter lookup directly, without a screen.
 */
#include "editor/bar_menus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::editor {
namespace {

using namespace screen;

using platform::MouseAction;
using testing::Script;

// Rows are compared at their full 80 columns, so characters left behind after the expected text
// fail the comparison. A text longer than 80 would be cut.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

class BarMenuTest : public ::testing::Test {
 protected:
  // Declared before the screen because the screen is constructed from it; members are initialized
  // in the order of declaration.
  platform::ScriptedConsole console;
  Screen screen{console};
};

TEST_F(BarMenuTest, TheBarShowsEveryItemAndTheCurrentOnesHelpLine) {
  Script().enter().play(console);
  EXPECT_EQ(run_bar_menu(screen, kFileMenu, 1), 1);
  EXPECT_EQ(screen.row_text(24), padded(std::string(15, ' ') + " Add " + std::string(15, ' ') +
                                        " View " + std::string(14, ' ') + " Quit "));
  EXPECT_EQ(screen.row_text(25), padded(" Press <ENTER> to add an Acrostic. Arrow keys to move"));
  for (int x = 1; x <= 80; ++x) {
    // The 15 blanks put " Add " at columns 16 to 20, so the highlight covers the item's
    // surrounding blanks too and stops there.
    EXPECT_EQ(testing::attribute_at(screen, x, 24), x >= 16 && x <= 20 ? 0x4F : 0x0F) << x;
    EXPECT_EQ(testing::attribute_at(screen, x, 25), 0x0F) << x;
  }
}

TEST_F(BarMenuTest, TheSaveMenuStandsAtItsOwnColumns) {
  Script().enter().play(console);
  EXPECT_EQ(run_bar_menu(screen, kSaveMenu, 2), 2);
  EXPECT_EQ(screen.row_text(24),
            padded(std::string(24, ' ') + " Save " + std::string(15, ' ') + " Abandon "));
  EXPECT_EQ(screen.row_text(25),
            padded(" Press <ENTER> to exit without saving. Arrow keys to move"));
  // With 24 blanks before " Save " and 15 after it, Save takes columns 25 to 30 and " Abandon " 46
  // to 54. Both ends of the highlight are checked, and column 55 just past it.
  EXPECT_EQ(testing::attribute_at(screen, 25, 24), 0x0F);
  EXPECT_EQ(testing::attribute_at(screen, 46, 24), 0x4F);
  EXPECT_EQ(testing::attribute_at(screen, 54, 24), 0x4F);
  EXPECT_EQ(testing::attribute_at(screen, 55, 24), 0x0F);
}

// One run of a menu: it opens on item `first`, reads `script` and must return `chosen`. `first`
// may lie outside the menu, as the last row's 3 does in the two-item save menu.
struct MenuScript {
  const char* name;
  const BarMenu* menu;
  std::int16_t first;
  Script script;
  std::int16_t chosen;
  std::size_t left_over;  // inputs the menu did not read
};

TEST_F(BarMenuTest, KeysMoveWithWrapAndChooseWithEnterOrAHotLetter) {
  // None of these may choose an item or move the highlight. The row that uses them adds Enter to a
  // copy and expects item 1 with nothing left over, so each input must have been read and dropped.
  const Script ignored = Script()
                             .esc()
                             .key(kTab)
                             .key('1')
                             .f(1)
                             .up()
                             .down()
                             .mouse(MouseAction::kMove, 40, 13)
                             .mouse(MouseAction::kMove, 46, 17)
                             .mouse(MouseAction::kLeftDown, 46, 17)
                             .mouse(MouseAction::kLeftUp, 46, 17)
                             .mouse(MouseAction::kRightDown, 46, 17)
                             .mouse(MouseAction::kRightUp, 46, 17);
  const MenuScript scripts[] = {
      {"Enter on the first", &kFileMenu, 1, Script().enter(), 1, 0},
      {"opens on the caller's choice", &kFileMenu, 2, Script().enter(), 2, 0},
      {"Left from the first wraps to the last", &kFileMenu, 1, Script().left().enter(), 3, 0},
      {"Right from the last wraps to the first", &kFileMenu, 3, Script().right().enter(), 1, 0},
      {"Right twice", &kPuzzleMenu, 1, Script().right().right().enter(), 3, 0},
      {"Left wraps in a two-item menu", &kSaveMenu, 1, Script().left().enter(), 2, 0},
      {"a hot letter ends at once", &kFileMenu, 1, Script().key('Q').enter().enter(), 3, 2},
      {"a hot letter in lower case", &kFileMenu, 1, Script().key('v').enter(), 2, 1},
      {"the current item's hot letter", &kPuzzleMenu, 2, Script().key('d').enter(), 2, 1},
      {"Abandon by its letter", &kSaveMenu, 1, Script().key('a'), 2, 0},
      {"a letter no item begins with", &kFileMenu, 1, Script().key('X').key('x').enter(), 1, 0},
      {"Esc, other keys and the mouse are ignored", &kSaveMenu, 1, Script(ignored).enter(), 1, 0},
      {"a choice the menu lacks opens on the first", &kSaveMenu, 3, Script().enter(), 1, 0},
  };
  for (const MenuScript& s : scripts) {
    SCOPED_TRACE(s.name);
    // Each row needs its own console: the 'Q' row leaves two Enters unread, and on a shared
    // console they would answer the next row's menu.
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    s.script.play(fresh_console);
    EXPECT_EQ(run_bar_menu(fresh_screen, *s.menu, s.first), s.chosen);
    EXPECT_EQ(fresh_console.pending_inputs(), s.left_over);
    // The chosen item is the one highlighted, and its help line is shown.
    const BarMenuItem& item = s.menu->items[static_cast<std::size_t>(s.chosen - 1)];
    EXPECT_EQ(testing::attribute_at(fresh_screen, item.column + 1, 24), 0x4F);
    EXPECT_EQ(fresh_screen.row_text(25), padded(" " + item.help_line));
  }
}

TEST_F(BarMenuTest, OnlyTheHighlightMovesAndAShorterHelpLineLeavesNoRemains) {
  Script().right().enter().play(console);
  EXPECT_EQ(run_bar_menu(screen, kPuzzleMenu, 2), 3);
  // This line has 42 characters and the Delete one 58, so without clearing, columns 43 to 58 would
  // keep the old ending.
  EXPECT_EQ(screen.row_text(25), padded(" Press <ENTER> to Quit. Arrow keys to move"));
  EXPECT_EQ(testing::attribute_at(screen, 36, 24), 0x0F);  // Delete no longer highlighted
  EXPECT_EQ(testing::attribute_at(screen, 56, 24), 0x4F);
  EXPECT_EQ(testing::attribute_at(screen, 61, 24), 0x4F);
  // While the menu waited on Delete, its longer help line was shown.
  ASSERT_EQ(console.screens_at_input().size(), 2u);
  // Entry 0 is the screen when Right was taken, before the move. The lines count from 0, so index
  // 24 is row 25.
  EXPECT_EQ(testing::screen_lines(console.screens_at_input()[0])[24],
            padded(" Press <ENTER> to delete this Acrostic. Arrow keys to move"));
  // After the menu returns, the text window must span rows 1 to 25.
  EXPECT_EQ(screen.text_window.y1, 1);
  EXPECT_EQ(screen.text_window.y2, 25);
}

TEST(BarMenuHotLetter, FindsTheFirstItemThatBeginsWithTheLetter) {
  // The result counts from 1, like the numbers `run_bar_menu` returns; a letter without an item
  // gives no value rather than 0.
  EXPECT_EQ(find_hot_letter(kPuzzleMenu, 'Q'), std::optional<std::int16_t>{3});
  EXPECT_EQ(find_hot_letter(kPuzzleMenu, 'D'), std::optional<std::int16_t>{2});
  EXPECT_EQ(find_hot_letter(kPuzzleMenu, 'A'), std::nullopt);
  EXPECT_EQ(find_hot_letter(kSaveMenu, 'Q'), std::nullopt);  // beyond the save menu's two items
}

}  // namespace
}  // namespace olvarine::editor
