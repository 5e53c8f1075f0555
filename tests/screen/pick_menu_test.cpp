/*
 * Checks a menu that is described by a MenuRecord, corrected and placed by prepare_pick_menu, and
 * run by run_pick_menu. Tests begin with set_menu_defaults and then change the settings they are
 * about. Layout tests compare numbers, drawing tests look at the characters and colours that
 * reached the console, and key tests play scripts and compare the selected item and the exit code.
 * A PickMenu holds the state in between: keys change its selection, and the drawing functions show
 * it on a screen.
 */
#include "screen/pick_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "screen/writers.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::screen {
namespace {

using testing::Script;

using platform::MouseAction;

// The defaults must come first, because set_menu_defaults empties the first text, sets the count
// to 0 and removes the exit hook. The screen matters as well, since the default colours depend on
// whether its display has colour.
MenuRecord menu_of(const Screen& screen, const std::vector<std::string>& items) {
  MenuRecord menu;
  set_menu_defaults(screen, menu);
  for (std::size_t i = 0; i < items.size(); ++i) menu.item_texts[i] = items[i];
  menu.item_count = static_cast<std::int16_t>(items.size());
  return menu;
}

// The numbers are not padded, so "Item 10" is one character longer than "Item 9" and the longest
// text decides the width of the items.
std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back(stem + " " + std::to_string(i));
  return items;
}

class PickMenuTest : public ::testing::Test {
 protected:
  // Draws the menu with `selected` highlighted and presents the screen.
  void show(const MenuRecord& menu, bool in_window, std::int16_t selected) {
    draw_pick_menu(screen, PickMenu(menu, selected), in_window);
    // Drawing changes the Screen; presenting it passes the picture on to the console, where the
    // tests read cells and attributes.
    screen.present();
  }

  platform::ScriptedConsole console;
  Screen screen{console};
};

// --- defaults

TEST_F(PickMenuTest, DefaultsFollowTheDisplay) {
  // The record is filled with values that differ from the defaults, so that the checks can tell
  // what is reset from what is kept. The second text survives, which does no harm while the count
  // is 0.
  MenuRecord menu;
  menu.item_texts[0] = "old";
  menu.item_texts[1] = "kept";
  menu.item_count = 9;
  menu.exit_hook = [](std::uint8_t&, std::int16_t, std::int16_t&) {};
  set_menu_defaults(screen, menu);
  EXPECT_EQ(menu.item_texts[0], "");
  EXPECT_EQ(menu.item_texts[1], "kept");
  EXPECT_EQ(menu.item_count, 0);
  EXPECT_EQ(menu.items_per_line, 1);
  EXPECT_EQ(menu.prefix_kind, kNumberPrefix);
  EXPECT_EQ(menu.left_column, 0);
  EXPECT_EQ(menu.top_row, 0);
  EXPECT_EQ(menu.box_style, BoxStyle::kBlankShadowed);
  EXPECT_EQ(menu.side_gap, 5);
  EXPECT_TRUE(menu.esc_allowed);
  EXPECT_FALSE(menu.exit_hook);
  EXPECT_EQ(menu.highlight, on(kWhite, kRed));
  EXPECT_EQ(menu.normal, on(kLightGrey, kBlue));
  EXPECT_EQ(menu.frame_foreground, kLightRed);
  // Without colour the highlight differs from the normal items by brightness, white against light
  // grey on the same black.
  screen.colour_display = false;
  set_menu_defaults(screen, menu);
  EXPECT_EQ(menu.highlight, on(kWhite, kBlack));
  EXPECT_EQ(menu.normal, on(kLightGrey, kBlack));
  EXPECT_EQ(menu.frame_foreground, kWhite);
}

// --- preparation

struct PreparationCase {
  const char* name;
  // Changes a record that already holds the defaults, so a case names just the settings that
  // matter to it.
  std::function<void(MenuRecord&)> set_up;
  // expected: prefix kind, items per line, item count, item width, left, right, top, bottom,
  // title lines
  std::vector<int> expected;
  // The first item as it will be shown, with its prefix in front and blanks up to the item width.
  const char* first_text;
};

TEST_F(PickMenuTest, PreparationCorrectsAndPlacesTheMenu) {
  // Writes the texts from the first one on and sets the count. Called after main_menu_like it
  // replaces the five items but leaves the titles, the box style and the gap as they were.
  auto items = [](MenuRecord& m, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) m.item_texts[i] = texts[i];
    m.item_count = static_cast<std::int16_t>(texts.size());
  };
  // The lambdas in the table hold references to this one and to items, so both have to live as
  // long as the table does.
  auto main_menu_like = [&](MenuRecord& m) {
    m.title_line_1 = "O L V A R I N E";
    m.title_line_2 = "Version 2.3";
    items(m, {"Play Olvarine", "Create Olvarine", "Instructions", "Other Programs", "Quit"});
    m.top_row = 10;
    m.box_style = BoxStyle::kDoubleShadowed;
    m.side_gap = 3;
  };
  // The item width includes the prefix: "Create Olvarine" has 15 characters and "1 " adds two,
  // giving 17. Ten numbered items change to function keys, whose prefix is four wide to make room
  // for F10, so "Item 10" needs 4 + 7 = 11. Nine function keys need three, giving 9. Eleven items
  // change to letters, and more than 26 have no prefix.
  const std::vector<PreparationCase> cases = {
      {"the main menu", main_menu_like, {1, 1, 5, 17, 26, 53, 10, 20, 3}, "1 Play Olvarine  "},
      {"ten numbered items get function keys",
       [&](MenuRecord& m) { items(m, numbered("Item", 10)); },
       {3, 1, 10, 11, 28, 51, 6, 18, 1},
       "F1  Item 1 "},
      {"eleven items with function keys get letters",
       [&](MenuRecord& m) {
         items(m, numbered("Item", 11));
         m.prefix_kind = kFunctionKeyPrefix;
       },
       {2, 1, 11, 9, 29, 50, 6, 19, 1},
       "A Item 1 "},
      {"nine function keys have one space",
       [&](MenuRecord& m) {
         items(m, numbered("Item", 9));
         m.prefix_kind = kFunctionKeyPrefix;
       },
       {3, 1, 9, 9, 29, 50, 7, 18, 1},
       "F1 Item 1"},
      {"more than 26 items have no prefixes",
       [&](MenuRecord& m) {
         items(m, numbered("Item", 27));
         m.items_per_line = 3;
       },
       {0, 3, 27, 7, 22, 57, 7, 18, 1},
       "Item 1 "},
      {"an unknown prefix kind is none and no columns are one",
       [&](MenuRecord& m) {
         items(m, {"Alpha", "Beta"});
         m.prefix_kind = static_cast<PrefixKind>(9);
         m.items_per_line = 0;
       },
       {0, 1, 2, 5, 31, 48, 10, 14, 1},
       "Alpha"},
      {"an unknown box style is 0, which has no frame rows",
       [&](MenuRecord& m) {
         items(m, {"Alpha", "Beta"});
         m.box_style = static_cast<BoxStyle>(12);
         m.title_line_1 = "Head";
       },
       {1, 1, 2, 7, 31, 49, 11, 15, 2},
       "1 Alpha"},
      {"long items in several columns are narrowed a little",
       [&](MenuRecord& m) {
         items(m, numbered("Twelve cha", 6));
         m.prefix_kind = kNoPrefix;
         m.items_per_line = 6;
         m.box_style = BoxStyle::kDouble;
       },
       {0, 6, 6, 10, 1, 79, 12, 14, 0},
       "Twelve cha"},
      {"longer items lower the number of columns",
       [&](MenuRecord& m) {
         items(m, numbered("Twenty characters..", 6));
         m.prefix_kind = kNoPrefix;
         m.items_per_line = 6;
         m.box_style = BoxStyle::kDouble;
       },
       {0, 3, 6, 21, 1, 79, 11, 14, 0},
       "Twenty characters.. 1"},
      {"an item wider than the screen is cut to the space and kept on it",
       [&](MenuRecord& m) {
         items(m, {std::string(60, 'x')});
         m.prefix_kind = kNoPrefix;
         m.side_gap = 20;
         m.box_style = BoxStyle::kDouble;
       },
       {0, 1, 1, 36, 2, 80, 12, 14, 0},
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"a menu that would pass column 79 ends at column 80",
       [&](MenuRecord& m) {
         items(m, {"North", "South", "East"});
         m.left_column = 70;
         m.top_row = 3;
         m.box_style = BoxStyle::kSingleShadowed;
       },
       {1, 1, 3, 7, 60, 80, 3, 7, 0},
       "1 North"},
      {"a menu whose right edge would be 80 is also moved",
       [&](MenuRecord& m) {
         main_menu_like(m);
         m.left_column = 53;
       },
       {1, 1, 5, 17, 54, 80, 10, 20, 3},
       "1 Play Olvarine  "},
      {"a menu running below row 25 is moved up",
       [&](MenuRecord& m) {
         main_menu_like(m);
         m.top_row = 20;
       },
       {1, 1, 5, 17, 26, 53, 13, 24, 3},
       "1 Play Olvarine  "},
      {"too many rows are cut to those that fit",
       [&](MenuRecord& m) {
         main_menu_like(m);
         items(m, numbered("Line", 24));
         m.prefix_kind = kLetterPrefix;
         m.top_row = 0;
       },
       {2, 1, 18, 9, 30, 49, 1, 24, 3},
       "A Line 1 "},
      {"a full-height menu given a top row still starts on row 1",
       [&](MenuRecord& m) {
         main_menu_like(m);
         items(m, numbered("Line", 24));
         m.prefix_kind = kLetterPrefix;
         m.top_row = 5;
       },
       {2, 1, 18, 9, 30, 49, 1, 24, 3},
       "A Line 1 "},
      {"too many rows without titles or frame",
       [&](MenuRecord& m) {
         items(m, numbered("Line", 30));
         m.items_per_line = 1;
         m.box_style = BoxStyle::kBlank;
       },
       {0, 1, 25, 7, 31, 49, 1, 25, 0},
       "Line 1 "},
  };
  for (const PreparationCase& c : cases) {
    MenuRecord menu;
    // A new record with defaults for each case keeps the settings of one out of the next.
    set_menu_defaults(screen, menu);
    c.set_up(menu);
    // Preparation needs no screen. It returns a layout that holds the corrected settings, and the
    // drawing and the item places are derived from the same numbers.
    MenuLayout layout = prepare_pick_menu(menu);
    // The order must match that of the expected values described in PreparationCase, since the two
    // vectors are compared element by element.
    std::vector<int> actual = {layout.prefix_kind, layout.items_per_line, layout.item_count,
                               layout.item_width,  layout.left,           layout.right,
                               layout.top,         layout.bottom,         layout.title_lines};
    EXPECT_EQ(actual, c.expected) << c.name;
    EXPECT_EQ(layout.item_texts[0], c.first_text) << c.name;
    // The items shown must have exactly the common width, whether they were padded or cut, because
    // the columns are spaced by it.
    for (int i = 0; i < layout.item_count; ++i) {
      EXPECT_EQ(layout.item_texts[static_cast<std::size_t>(i)].size(),
                static_cast<std::size_t>(layout.item_width))
          << c.name << " item " << i + 1;
    }
  }
}

TEST_F(PickMenuTest, TextsAreCutToTheirCapacityOfForty) {
  MenuRecord menu = menu_of(screen, {std::string(45, 'a')});
  menu.title_line_1 = std::string(45, 't');
  // No gap and no frame leave enough room on the screen, so the capacity of 40 is what cuts the
  // texts and not the space available.
  menu.side_gap = 0;
  menu.box_style = BoxStyle::kBlank;
  MenuLayout layout = prepare_pick_menu(menu);
  EXPECT_EQ(layout.title_line_1.size(), 40u);
  // The prefix counts towards the 40, so two of them go to "1 " and 38 of the 45 letters remain.
  EXPECT_EQ(layout.item_texts[0], "1 " + std::string(38, 'a'));
}

TEST_F(PickMenuTest, ItemPlacesFollowRowsAndColumns) {
  MenuRecord menu = menu_of(screen, numbered("Item", 7));
  menu.items_per_line = 3;
  menu.box_style = BoxStyle::kBlank;
  menu.side_gap = 2;
  MenuLayout layout = prepare_pick_menu(menu);
  // w = 8, T = 4 + 27 = 31, left 24; three rows, no titles, top (25 - 3) div 2 + 1 = 12.
  ASSERT_EQ(layout.left, 24);
  ASSERT_EQ(layout.top, 12);
  // The first column is 24 + 2 + 1 = 27, and the next ones follow at steps of 9, the width of 8
  // and one blank. Items run along the rows, so item 4 begins the second row and item 7 the third.
  const std::vector<std::pair<int, MenuItemPlace>> places = {
      {1, {27, 12}}, {2, {36, 12}}, {3, {45, 12}}, {4, {27, 13}}, {7, {27, 14}}};
  for (const auto& [item, place] : places) {
    MenuItemPlace actual = menu_item_place(layout, item);
    EXPECT_EQ(actual.column, place.column) << item;
    EXPECT_EQ(actual.row, place.row) << item;
  }
}

// --- drawing

TEST_F(PickMenuTest, TenItemsWithFunctionKeysInAStyleFiveWindow) {
  // The record keeps the default number prefixes, and ten items are enough to turn them into F1 to
  // F10.
  MenuRecord menu = menu_of(screen, {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                                     "Golf", "Hotel", "India", "Juliett"});
  menu.title_line_1 = "Choose a word";
  show(menu, true, 3);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "pick_menu_function_keys.txt"));
  EXPECT_EQ(console.attribute(28, 5), 0x1C);   // top edge in frame colour
  EXPECT_EQ(console.attribute(33, 6), 0x1F);   // title in highlight colour
  EXPECT_EQ(console.attribute(35, 9), 0x17);   // a normal item
  EXPECT_EQ(console.attribute(35, 11), 0x4F);  // the highlighted item
  EXPECT_EQ(console.attribute(34, 11), 0x4C);  // its marker
  EXPECT_EQ(console.attribute(27, 10), 0x08);  // the window's shadow
  // The window goes when the menu ends.
  platform::ScriptedConsole again;
  Screen fresh(again);
  // The picture before the menu is kept to compare with the one after it, since a menu run in a
  // window has to restore what it covered.
  const ScreenCells before = fresh.cells();
  Script().after(0).f(6).play(again);
  // F6 chooses its item at once, so item 6 is returned without Enter although the highlight began
  // on 3.
  PickResult result = run_pick_menu(fresh, menu, true, 3);
  EXPECT_EQ(result.selected_item, 6);
  EXPECT_EQ(result.exit_code, PickResult::kChosen);
  EXPECT_EQ(fresh.cells(), before);
  EXPECT_TRUE(fresh.windows.empty());
}

TEST_F(PickMenuTest, TwelveMonthsWithLetterPrefixesInThreeColumns) {
  // Twelve items are too many for digits or function keys, so the default prefix kind becomes
  // letters.
  MenuRecord menu = menu_of(screen, {"January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"});
  // Only the second title line is set, and it must be drawn even though the first is empty.
  menu.title_line_2 = "Months";
  menu.items_per_line = 3;
  menu.box_style = BoxStyle::kDouble;
  menu.side_gap = 2;
  show(menu, false, 5);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "pick_menu_letters.txt"));
  EXPECT_EQ(console.attribute(19, 9), 0x1C);
  EXPECT_EQ(console.attribute(37, 10), 0x1F);
  // Item 5 is the middle one of the second row. Its marker has the frame's foreground on the
  // background of the highlight.
  EXPECT_EQ(console.attribute(34, 13), 0x4C);
}

TEST_F(PickMenuTest, TwentyEightItemsWithoutPrefixes) {
  // With 28 items there are more than the alphabet can label, so the prefixes go, and four columns
  // make seven rows.
  MenuRecord menu = menu_of(screen, numbered("Cell", 28));
  menu.items_per_line = 4;
  menu.box_style = BoxStyle::kSingle;
  menu.side_gap = 1;
  show(menu, false, 1);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "pick_menu_no_prefixes.txt"));
}

TEST_F(PickMenuTest, AMenuMovedLeftToEndAtColumn80) {
  MenuRecord menu = menu_of(screen, {"North", "South", "East"});
  // Starting at column 70 the menu would run off the screen, so it is moved left until it ends at
  // column 80. The preparation table has the numbers for the same settings: columns 60 to 80, rows
  // 3 to 7.
  menu.left_column = 70;
  menu.top_row = 3;
  menu.box_style = BoxStyle::kSingleShadowed;
  show(menu, true, 1);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "pick_menu_moved_left.txt"));
}

TEST_F(PickMenuTest, TooManyRowsOverAShadedScreen) {
  // The shaded background shows which cells the menu and its shadow cover; on a blank screen a
  // shadow would be hard to tell from empty cells.
  fill_area(screen, kWholeScreen, on(kLightGrey, kBlack), '\xB0');
  MenuRecord menu = menu_of(screen, numbered("Line", 24));
  menu.title_line_1 = "Long list";
  menu.title_line_2 = "Page 1";
  menu.prefix_kind = kLetterPrefix;
  menu.box_style = BoxStyle::kDoubleShadowed;
  menu.side_gap = 3;
  show(menu, false, 1);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "pick_menu_too_many_rows.txt"));
  // The shadow lies one cell to the left of the menu and one below it: column 29 from row 2 down,
  // and row 25 under a menu that fills rows 1 to 24. Its cells are black on black, and the one at
  // column 48 is past its end and keeps its colour.
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(console.attribute(29, row), 0x00) << row;
  for (int column = 30; column <= 47; ++column) EXPECT_EQ(console.attribute(column, 25), 0x00);
  EXPECT_EQ(console.attribute(48, 25), 0x07);
}

TEST_F(PickMenuTest, HotLettersStandOutInTheNormalForm) {
  MenuRecord menu = menu_of(screen, {"open", "Save", "save As"});
  // With this kind no prefix is put in front. The first capital in a text is its hot letter, and a
  // text without one has none.
  menu.prefix_kind = kHotLetter;
  menu.box_style = BoxStyle::kBlank;
  menu.side_gap = 0;
  show(menu, false, 2);
  // The layout is worked out again from the same record, which gives the places that the drawing
  // used.
  MenuLayout layout = prepare_pick_menu(menu);
  MenuItemPlace first = menu_item_place(layout, 1);
  MenuItemPlace third = menu_item_place(layout, 3);
  // "open" has no hot letter; "save As" has its A marked; the highlighted "Save" is all one colour.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(console.attribute(first.column + i, first.row), 0x17);
  // The A is the sixth character of "save As", hence the offset of 5. It has the highlight's
  // foreground on the normal background.
  EXPECT_EQ(console.attribute(third.column + 5, third.row), 0x1F);
  EXPECT_EQ(console.attribute(third.column, third.row), 0x17);
  MenuItemPlace second = menu_item_place(layout, 2);
  EXPECT_EQ(console.attribute(second.column, second.row), 0x4F);
}

TEST_F(PickMenuTest, AMovedHighlightRedrawsAsTheWholeMenuWouldDrawIt) {
  MenuRecord menu = menu_of(screen, {"open", "Save", "save As", "Quit"});
  menu.prefix_kind = kHotLetter;
  // Two items to a line put 1 and 2 above 3 and 4, so Down leads from 1 to 3 and Right leads from
  // 2 on to 3 in the next line.
  menu.items_per_line = 2;
  const struct {
    const char* name;
    std::uint8_t key;
    // The item highlighted before the key and the one expected after it; they are equal for a key
    // that does nothing.
    std::int16_t from, to;
  } cases[] = {
      {"down a row", kDown, 1, 3}, {"right to the next", kRight, 2, 3},
      {"left wraps", kLeft, 1, 4}, {"a hot letter", 'Q', 1, 4},
      {"home", kHome, 4, 1},       {"a key that does nothing", kF2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole first_console, second_console;
    Screen moved(first_console), drawn(second_console);
    PickMenu state(menu, c.from);
    draw_pick_menu(moved, state, false);
    // The key changes the state alone, so the first screen still shows the old highlight at this
    // point.
    state.handle_key(c.key, PickResult::kChosen);
    EXPECT_EQ(state.selected(), c.to);
    // The redraw has to be told which item was highlighted before, because the state knows just
    // the current one and the old item must get its normal colours back.
    draw_pick_menu_highlight(moved, state, c.from);
    draw_pick_menu(drawn, PickMenu(menu, c.to), false);
    EXPECT_EQ(testing::screen_lines(moved), testing::screen_lines(drawn));
    EXPECT_EQ(moved.cells(), drawn.cells());
  }
}

// --- keys

struct MenuKeyCase {
  const char* name;
  Script keys;
  int start;
  int selected;   // on return
  int exit_code;  // on return
};

// Each input well after the one before: mouse moves are spaced in time so that each reaches its
// own get key.
Script spaced() { return Script().gap(300); }

// Adds a table runner to the fixture. The fixture's own screen is used to make the records, while
// the menus run on screens of their own.
class PickMenuKeysTest : public PickMenuTest {
 protected:
  // Runs the menu over a fresh console for each case; the pointer starts where get key expects it.
  void run_cases(const MenuRecord& menu, const std::vector<MenuKeyCase>& cases) {
    for (const MenuKeyCase& c : cases) {
      platform::ScriptedConsole keys;
      // This local name hides the colour function on() inside the loop, so colours cannot be built
      // with it here.
      Screen on(keys);
      on.pointer_known = true;
      c.keys.play(keys);
      PickResult result;
      // A menu that is still waiting when the script ends throws. Catching that records a failure
      // with the name of the case and goes on with the rest of the table.
      try {
        result = run_pick_menu(on, menu, true, static_cast<std::int16_t>(c.start));
      } catch (const platform::ScriptExhausted&) {
        ADD_FAILURE() << c.name << ": the menu did not end";
        continue;
      }
      EXPECT_EQ(result.selected_item, c.selected) << c.name;
      EXPECT_EQ(result.exit_code, c.exit_code) << c.name;
      // Nothing may be left unread, or the menu ended on an earlier key than the script intended.
      EXPECT_EQ(keys.pending_inputs(), 0u) << c.name;
      // The menu runs in a window here, and it must have closed it whichever way it ended.
      EXPECT_TRUE(on.windows.empty()) << c.name;
    }
  }
};

TEST_F(PickMenuKeysTest, OneColumnOfFiveNumberedItems) {
  MenuRecord menu = menu_of(screen, {"One", "Two", "Three", "Four", "Five"});
  // The arrow keys and the space bar wrap round, but the mouse does not: Down from item 5 gives 1,
  // while two mouse moves down from 4 give 5 and stay there. Right and then space from 4 pass 5
  // and end on 1. The script for the digit 5 has no Enter, so it would run out of input if the
  // digit did not choose at once. The digits 6, 0 and 9 match none of five items and are passed
  // over.
  const std::vector<MenuKeyCase> cases = {
      {"Enter chooses", spaced().enter(), 2, 2, 0},
      {"left button chooses", spaced().mouse(MouseAction::kLeftDown), 4, 4, 0},
      {"Esc leaves", spaced().esc(), 3, 3, 1},
      {"right button leaves", spaced().mouse(MouseAction::kRightDown), 3, 3, 1},
      {"Down", spaced().down().enter(), 1, 2, 0},
      {"Down wraps", spaced().down().enter(), 5, 1, 0},
      {"Up wraps", spaced().up().enter(), 1, 5, 0},
      {"Up", spaced().up().enter(), 4, 3, 0},
      {"Left wraps", spaced().left().enter(), 1, 5, 0},
      {"Right and space wrap", spaced().right().type(" ").enter(), 4, 1, 0},
      {"Home", spaced().home().enter(), 4, 1, 0},
      {"End", spaced().end().enter(), 2, 5, 0},
      {"a digit chooses at once", spaced().type("5"), 1, 5, 0},
      {"digits beyond the items do nothing", spaced().type("609").enter(), 2, 2, 0},
      {"function keys need their prefix", spaced().f(3).enter(), 1, 1, 0},
      {"letters need their prefix", spaced().type("b").enter(), 1, 1, 0},
      {"other keys do nothing", spaced().pg_down().type("*").enter(), 3, 3, 0},
      {"mouse down stops at the end",
       spaced().mouse(MouseAction::kMove, 40, 15).mouse(MouseAction::kMove, 40, 17).enter(), 4, 5,
       0},
      {"mouse up stops at the start",
       spaced().mouse(MouseAction::kMove, 40, 11).mouse(MouseAction::kMove, 40, 9).enter(), 2, 1,
       0},
      {"mouse left goes back to item 1",
       spaced()
           .mouse(MouseAction::kMove, 37, 13)
           .mouse(MouseAction::kMove, 34, 13)
           .mouse(MouseAction::kMove, 31, 13)
           .enter(),
       3, 1, 0},
      {"mouse right does nothing in one column", spaced().mouse(MouseAction::kMove, 43, 13).enter(),
       2, 2, 0},
  };
  run_cases(menu, cases);
}

TEST_F(PickMenuKeysTest, EscNotAllowedMovesToTheLastItem) {
  MenuRecord menu = menu_of(screen, {"One", "Two", "Three", "Four", "Five"});
  // With this off, Esc and the right button move the highlight to the last item and the menu goes
  // on, so the scripts need Enter to end it.
  menu.esc_allowed = false;
  run_cases(menu, {
                      {"Esc", spaced().esc().enter(), 2, 5, 0},
                      {"right button",
                       spaced().mouse(MouseAction::kRightDown).mouse(MouseAction::kRightUp).enter(),
                       1, 5, 0},
                  });
}

TEST_F(PickMenuKeysTest, EightItemsInThreeColumns) {
  MenuRecord menu = menu_of(screen, numbered("Item", 8));
  // The rows are 1 to 3, 4 to 6, and 7 with 8. Up and Down go on in the neighbouring column when
  // they leave their own: Down from 7 gives 2, Up from 2 gives 7, and Up from 1 goes to the foot
  // of the third column, which is 6 as there is no item 9. The mouse stays within its row or
  // column and stops at the edges.
  menu.items_per_line = 3;
  run_cases(
      menu,
      {
          {"Down", spaced().down().enter(), 2, 5, 0},
          {"Down past the end", spaced().down().enter(), 7, 2, 0},
          {"Up", spaced().up().enter(), 5, 2, 0},
          {"Up from the first row", spaced().up().enter(), 2, 7, 0},
          {"Up from item 1", spaced().up().enter(), 1, 6, 0},
          {"mouse right within a row", spaced().mouse(MouseAction::kMove, 43, 13).enter(), 1, 2, 0},
          {"mouse right at a row's end", spaced().mouse(MouseAction::kMove, 43, 13).enter(), 3, 3,
           0},
          {"mouse left at a row's start", spaced().mouse(MouseAction::kMove, 37, 13).enter(), 4, 4,
           0},
          {"mouse left within a row", spaced().mouse(MouseAction::kMove, 37, 13).enter(), 5, 4, 0},
          {"mouse down", spaced().mouse(MouseAction::kMove, 40, 15).enter(), 5, 8, 0},
          {"mouse down past the end", spaced().mouse(MouseAction::kMove, 40, 15).enter(), 7, 7, 0},
          {"mouse up in the first row", spaced().mouse(MouseAction::kMove, 40, 11).enter(), 2, 2,
           0},
      });
}

TEST_F(PickMenuKeysTest, WrapsThatWouldLeaveTheMenuKeepTheHighlight) {
  MenuRecord menu = menu_of(screen, {"One", "Two"});
  // Two items leave the third column empty. Up from 1 and Down from 2 would both lead into it, so
  // the highlight stays where it is, while Down from 1 goes on to the head of the second column.
  menu.items_per_line = 3;
  run_cases(menu, {
                      {"Up from item 1", spaced().up().enter(), 1, 1, 0},
                      {"Down from item 2", spaced().down().enter(), 2, 2, 0},
                      {"Down from item 1", spaced().down().enter(), 1, 2, 0},
                  });
}

TEST_F(PickMenuKeysTest, TenItemsAreChosenByFunctionKeyOrDigit) {
  MenuRecord menu = menu_of(screen, numbered("Item", 10));
  // The prefixes shown are F1 to F10, yet the digits 1 to 9 choose as well. The digit 0 does not
  // stand for item 10 and leaves the highlight alone.
  run_cases(menu, {
                      {"F10", spaced().f(10), 1, 10, 0},
                      {"F1", spaced().f(1), 4, 1, 0},
                      {"digit 9", spaced().type("9"), 1, 9, 0},
                      {"digit 0", spaced().type("0").enter(), 3, 3, 0},
                  });
}

TEST_F(PickMenuKeysTest, LettersChooseInEitherCase) {
  MenuRecord menu = menu_of(screen, numbered("Item", 12));
  // With twelve items the letters A to L are in use: k is the eleventh and chooses item 11, while
  // m is the thirteenth and does nothing. Digits and function keys do not choose once the prefixes
  // are letters.
  run_cases(menu, {
                      {"lower case", spaced().type("k"), 1, 11, 0},
                      {"upper case", spaced().type("B"), 1, 2, 0},
                      {"beyond the items", spaced().type("mZ").enter(), 3, 3, 0},
                      {"digits do nothing", spaced().type("1").enter(), 3, 3, 0},
                      {"function keys do nothing", spaced().f(1).enter(), 3, 3, 0},
                  });
}

TEST_F(PickMenuKeysTest, HotLettersSearchOnFromTheHighlight) {
  MenuRecord menu = menu_of(screen, {"Apple", "Banana", "Avocado", "cherry Pie"});
  menu.prefix_kind = kHotLetter;
  // The search begins with the highlighted item itself and wraps round at the end. From item 1 the
  // letter a gives 1 again, from 2 it gives 3, and from 4 it comes round to 1. The hot letter of
  // "cherry Pie" is P, so c finds nothing.
  run_cases(menu, {
                      {"the highlighted item's own letter", spaced().type("a"), 1, 1, 0},
                      {"the next item with the letter", spaced().type("A"), 2, 3, 0},
                      {"wrapping round", spaced().type("a"), 4, 1, 0},
                      {"a hot letter after a lower-case start", spaced().type("p"), 1, 4, 0},
                      {"no item has it", spaced().type("c").enter(), 2, 2, 0},
                      {"digits do nothing", spaced().type("1").enter(), 2, 2, 0},
                  });
}

TEST_F(PickMenuKeysTest, MoreThan26ItemsAreChosenOnlyWithEnterOrTheButton) {
  MenuRecord menu = menu_of(screen, numbered("Item", 30));
  menu.items_per_line = 2;  // fifteen rows fit
  // Without prefixes a letter or digit leaves the highlight on 7. End reaches 30, which shows that
  // two columns were enough to keep the whole list.
  run_cases(menu, {
                      {"letters and digits do nothing", spaced().type("a1").enter(), 7, 7, 0},
                      {"End", spaced().end().enter(), 7, 30, 0},
                  });
}

TEST_F(PickMenuTest, TheExitHookSeesEveryKeyAndMayEndTheMenu) {
  MenuRecord menu = menu_of(screen, {"One", "Two", "Three"});
  std::vector<std::pair<int, int>> seen;
  menu.exit_hook = [&](std::uint8_t& key_code, std::int16_t current, std::int16_t& exit_code) {
    // The key is recorded before the hook changes it, so the list holds 'j' and not the code for
    // Down.
    seen.emplace_back(key_code, current);
    if (key_code == 'j') key_code = kDown;  // the hook may change the key
    // Clearing the key and setting an exit code ends the menu with that code. The first j moves
    // from 1 to 2, the second from 2 to 3, and x then ends on item 3 with 7, so the script needs
    // no Enter.
    if (key_code == 'x') {
      key_code = 0;
      exit_code = 7;
    }
  };
  Script().gap(0).type("jjx").play(console);
  PickResult result = run_pick_menu(screen, menu, false, 1);
  EXPECT_EQ(result.selected_item, 3);
  EXPECT_EQ(result.exit_code, 7);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{'j', 1}, {'j', 2}, {'x', 3}}));
}

TEST_F(PickMenuTest, CursorAndMouseSensitivityWhileTheMenuRuns) {
  MenuRecord menu = menu_of(screen, {"One", "Two"});
  // Set to something other than the 2 expected below, so that the check shows the menu changing
  // it. Unlike the cursor shape, the value is not put back on return.
  screen.horizontal_sensitivity = 3;
  screen.cursor.start_line = 6;
  screen.cursor.end_line = 7;
  Script().enter().play(console);
  run_pick_menu(screen, menu, false, 1);
  // One picture means that the menu asked for input once, for the Enter.
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  EXPECT_EQ(screen.horizontal_sensitivity, 2);
  EXPECT_EQ(screen.cursor.start_line, 6);  // the shape comes back
  EXPECT_EQ(screen.cursor.end_line, 7);

  // The cursor is hidden while the menu waits, and a hidden one stays hidden.
  platform::ScriptedConsole second;
  Screen hidden(second);
  hidden.cursor.start_line = 0;
  hidden.cursor.end_line = 0;
  Script().after(0).enter().play(second);
  run_pick_menu(hidden, menu, false, 1);
  EXPECT_EQ(hidden.cursor.start_line, 0);
  EXPECT_EQ(hidden.cursor.end_line, 0);
  EXPECT_FALSE(platform::cursor_visible(console.cursor()));
}

TEST_F(PickMenuTest, AHighlightBeyondTheItemsShownIsKeptOnTheMenu) {
  MenuRecord menu = menu_of(screen, numbered("Line", 24));
  menu.title_line_1 = "Long list";
  menu.box_style = BoxStyle::kDoubleShadowed;
  Script().after(0).enter().play(console);
  // Not all of the 24 lines fit under the title and inside the frame, so a start at 22 is brought
  // back to the last item shown, and Enter returns that number.
  EXPECT_EQ(run_pick_menu(screen, menu, false, 22).selected_item,
            prepare_pick_menu(menu).item_count);
}

TEST_F(PickMenuTest, OutlandishSettingsStillGiveAMenuThatEnds) {
  // The loops make 5 * 3 * 4 * 3 * 3 = 540 menus. The counts include a negative one, zero and 31,
  // which is one more than the 30 texts that are filled in.
  for (int count : {-3, 0, 1, 30, 31}) {
    for (int per_line : {0, 7, 255}) {
      for (int style : {0, 5, 9, 200}) {
        for (int gap : {0, 60, 255}) {
          for (int place : {0, 79, 255}) {
            platform::ScriptedConsole keys;
            Screen on(keys);
            // The record is made with 30 good texts first, and the count is overwritten
            // afterwards, so the two can disagree.
            MenuRecord menu = menu_of(on, numbered("Some longer item text", 30));
            menu.title_line_1 = "Title";
            menu.item_count = static_cast<std::int16_t>(count);
            menu.items_per_line = static_cast<std::uint8_t>(per_line);
            menu.box_style = static_cast<BoxStyle>(style);
            menu.side_gap = static_cast<std::uint8_t>(gap);
            menu.left_column = static_cast<std::uint8_t>(place);
            menu.top_row = static_cast<std::uint8_t>(place);
            // Up, Down and End must cope with whatever layout results, even for a count of zero or
            // less, and Enter must still end the menu as a normal choice.
            Script().gap(0).up().down().end().enter().play(keys);
            // The menus placed at 79 run in a window and the others are drawn directly, so both
            // ways are covered without another loop. No window may be left open in either case.
            EXPECT_EQ(run_pick_menu(on, menu, place == 79, 1).exit_code, PickResult::kChosen);
            EXPECT_TRUE(on.windows.empty());
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace olvarine::screen
