/*
 * Checks a scrolling list in a framed panel that returns the number of the chosen entry, counted
 * from 1, or 0 when it is left without a choice. Some tests run choose_from_list on scripted
 * input, while others drive a ListChooser by key codes and draw it separately. The panel shows at
 * most eleven entries in rows 6 to 16, and most expected numbers follow from that page size. A
 * script without an ending key stops the chooser in the middle of waiting, which lets a test look
 * at the list as the user would see it.
 */
#include "screen/list_chooser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "screen/writers.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::screen {
namespace {

using platform::MouseAction;

using testing::Script;

// Two digits keep the text at eleven characters for numbers up to 99, and the tests that read an
// entry back from the screen rely on that length.
std::string numbered(int n) {
  char text[24];
  std::snprintf(text, sizeof text, "Acrostic %02d", n);
  return text;
}

// Numbering from 1 makes the text agree with the chooser's result: entry n is at index n - 1.
std::vector<ListEntry> numbered_entries(int count) {
  std::vector<ListEntry> entries;
  for (int n = 1; n <= count; ++n) entries.push_back({numbered(n)});
  return entries;
}

class ListChooserTest : public ::testing::Test {
 protected:
  // Runs the chooser on the scripted keys; nothing when the script ran out before it returned.
  std::optional<int> run(const std::vector<ListEntry>& entries, const Script& script,
                         std::string_view title = "Olvarine", int width = 50) {
    script.play(console);
    // Running out of keys is an expected end here. It gives nullopt, which differs from the 0
    // returned for Esc, and leaves the list on the screen for the checks.
    try {
      return choose_from_list(screen, entries, title, width);
    } catch (const platform::ScriptExhausted&) {
      return std::nullopt;
    }
  }

  platform::ScriptedConsole console;
  Screen screen{console};
};

TEST_F(ListChooserTest, FiveEntriesFillAPanelFiveRowsHighAndEndHighlightsTheLast) {
  std::vector<ListEntry> entries = {{"ALPHA"}, {"BRAVO"}, {"QUOTATIONS1"}, {"DELTA"}, {"ECHO"}};
  // EXPECT_FALSE on an optional asks whether it is empty, so this means that the chooser was still
  // waiting and not that it returned 0. The eleven letters of QUOTATIONS1 exceed the width of 10,
  // and the entry itself must come back uncut.
  EXPECT_FALSE(run(entries, Script().end(), "Files", 10));
  EXPECT_TRUE(testing::screen_matches_golden(screen, "list_five_entries.txt"));
  EXPECT_EQ(console.cursor().start_line, 14);  // hidden while the list waits
  EXPECT_EQ(console.cursor().end_line, 0);
  EXPECT_EQ(entries[2].text, "QUOTATIONS1");
}

TEST_F(ListChooserTest, AnEmptyListShowsItsFrameAloneAndItsKeysGiveWhatTheyGive) {
  std::vector<ListEntry> none;
  // Whatever lay on the screen stays outside the frame and the help panel.
  fill_area(screen, kWholeScreen, on(kLightGrey, kBlack), 'x');
  EXPECT_FALSE(run(none, Script()));
  // Index 13 is column 14. The bytes are the double-line corner and edge characters of code page
  // 437, and with no entries the bottom edge in row 6 follows the top edge directly.
  EXPECT_EQ(screen.row_text(5).substr(13, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(screen.row_text(5)[65], '\xBB');
  for (int x = 14; x <= 66; ++x) {
    EXPECT_EQ(testing::attribute_at(screen, x, 5), 0x30) << x;
    EXPECT_EQ(testing::attribute_at(screen, x, 6), 0x30) << x;
  }
  EXPECT_EQ(screen.row_text(5).substr(36, 8), "Olvarine");
  EXPECT_EQ(screen.row_text(6).substr(13, 3), "\xC8\xCD\xCD");
  EXPECT_EQ(screen.row_text(7), std::string(80, 'x'));
  EXPECT_EQ(screen.row_text(4), std::string(80, 'x'));
  EXPECT_EQ(screen.row_text(5).substr(0, 13), std::string(13, 'x'));
  EXPECT_EQ(screen.text_window.y2, kRows);

  // Enter gives entry 1, which the caller must not read; End makes the current entry 0.
  const std::pair<Script, int> cases[] = {
      {Script().enter(), 1},
      {Script().end().enter(), 0},
      {Script().down().pg_down().home().enter(), 1},
      {Script().esc(), 0},
  };
  // Each script gets a fresh console and screen, so the current entry of one run cannot influence
  // the next.
  for (const auto& [keys, expected] : cases) {
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    keys.play(fresh_console);
    EXPECT_EQ(choose_from_list(fresh_screen, none, "Olvarine", 50), expected);
  }
}

struct GoldenCase {
  const char* golden;
  std::vector<std::uint8_t> keys;
  int highlighted_row;
};

TEST_F(ListChooserTest, ThirtyEntriesAfterEndPgUpAndPgDn) {
  // Fourteen Downs lead from entry 1 to 15 with entry 5 on top. PgDn then adds eleven to both,
  // giving 26 with 16 on top, so the highlight is in row 6 + 26 - 16 = 16.
  std::vector<std::uint8_t> down_then_pg_down(14, kDown);
  down_then_pg_down.push_back(kPgDn);
  const GoldenCase cases[] = {
      {"list_thirty_after_end.txt", {kEnd}, 16},
      {"list_thirty_after_pgup.txt", {kEnd, kPgUp}, 6},
      {"list_thirty_after_pgdn.txt", down_then_pg_down, 16},
  };
  const std::vector<ListEntry> entries = numbered_entries(30);
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.golden);
    ListChooser list(entries);
    // Keys that only move the highlight return nullopt; a number would mean that the choice had
    // ended.
    for (std::uint8_t key : c.keys) EXPECT_EQ(list.handle_key(key), std::nullopt);
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    draw_list_chooser(fresh_screen, list, "Olvarine", 50);
    EXPECT_TRUE(testing::screen_matches_golden(fresh_screen, c.golden));
    // Column 16 holds the first character of an entry. One row has yellow on red, 0x4E, and the
    // other ten must have black on light grey, 0x70.
    for (int row = 6; row <= 16; ++row) {
      EXPECT_EQ(testing::attribute_at(fresh_screen, 16, row),
                row == c.highlighted_row ? 0x4E : 0x70)
          << row;
    }
  }
}

// Redrawing the entries after a key shows what drawing the whole chooser anew would show.
TEST_F(ListChooserTest, TheEntriesRedrawnAfterAKeyMatchAFreshDrawing) {
  const std::vector<ListEntry> entries = numbered_entries(14);
  for (std::uint8_t key : {kDown, kUp, kPgDn, kEnd, kMouseDown, kF1}) {
    SCOPED_TRACE(int{key});
    ListChooser list(entries);
    // Starting from entry 2 leaves room for both Up and Down to move.
    list.handle_key(kDown);
    platform::ScriptedConsole first_console, second_console;
    Screen moved{first_console}, drawn{second_console};
    draw_list_chooser(moved, list, "Olvarine", 50);
    list.handle_key(key);
    // Here the entries alone are redrawn over the earlier picture, so the old highlight must be
    // wiped out and a scrolled page replaced.
    draw_list_entries(moved, list);
    draw_list_chooser(drawn, list, "Olvarine", 50);
    EXPECT_EQ(moved.cells(), drawn.cells());
  }
}

TEST_F(ListChooserTest, EnterAndTheButtonsEndTheChoice) {
  const std::vector<ListEntry> entries = numbered_entries(3);
  ListChooser list(entries);
  list.handle_key(kDown);
  // An ending key reports a result but leaves the state as it was. That is why one list can take
  // all four in turn and still be on entry 2 afterwards.
  EXPECT_EQ(list.handle_key(kEnter), 2);
  EXPECT_EQ(list.handle_key(kLeftButton), 2);
  EXPECT_EQ(list.handle_key(kEsc), 0);
  EXPECT_EQ(list.handle_key(kRightButton), 0);
  EXPECT_EQ(list.current(), 2);
}

struct KeyCase {
  const char* name;
  int count;
  Script keys;  // Enter follows, so the result is the current entry
  int current;
  // The entry shown in the first row of the panel, which tells how far the list has scrolled.
  int top;
};

TEST_F(ListChooserTest, KeysMoveTheHighlightWithoutWrapping) {
  // With eleven rows, ten Downs reach entry 11 without scrolling and the eleventh puts entry 2 on
  // top. The last page of 30 entries begins at 30 - 11 + 1 = 20. PgUp from entry 30 goes back
  // eleven to 19 and puts it on top, while near the start it stops at 1.
  const KeyCase cases[] = {
      {"Enter on the first entry", 30, Script(), 1, 1},
      {"Down to the bottom row", 30, Script().down(10), 11, 1},
      {"Down on the bottom row scrolls by one", 30, Script().down(11), 12, 2},
      {"Up within the page", 30, Script().down(11).up(10), 2, 2},
      {"Up above the top row scrolls back", 30, Script().down(11).up(11), 1, 1},
      {"Up on the first entry", 30, Script().up(), 1, 1},
      {"Down on the last entry", 30, Script().end().down(), 30, 20},
      {"Down on the last of a short list", 3, Script().down(4), 3, 1},
      {"End of five", 5, Script().end(), 5, 1},
      {"End of thirty", 30, Script().end(), 30, 20},
      {"Home after End", 30, Script().end().home(), 1, 1},
      {"PgUp from the end", 30, Script().end().pg_up(), 19, 19},
      {"PgUp near the start", 30, Script().down(4).pg_up(), 1, 1},
      {"PgDn from 15", 30, Script().down(14).pg_down(), 26, 16},
      {"PgDn twice from 15", 30, Script().down(14).pg_down().pg_down(), 30, 20},
      {"PgDn in a short list", 5, Script().pg_down(), 5, 1},
      {"Other keys do nothing", 30, Script().down().left().right().key('x').f(1), 2, 1},
      {"Mouse left and right do nothing", 30,
       Script()
           .mouse(MouseAction::kMove)
           .mouse(MouseAction::kMove, 35, 13)
           .mouse(MouseAction::kMove, 45, 13),
       1, 1},
      {"Mouse wheel moves", 30,
       Script()
           .mouse(MouseAction::kWheelDown)
           .mouse(MouseAction::kWheelDown)
           .mouse(MouseAction::kWheelUp),
       2, 1},
      {"Mouse movement moves", 30,
       Script()
           .mouse(MouseAction::kMove)
           .mouse(MouseAction::kMove, 40, 16)
           .mouse(MouseAction::kMove, 40, 19)
           .mouse(MouseAction::kMove, 40, 17),
       2, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    // The script is copied because the table is const and enter() adds to the script it is called
    // on.
    Script(c.keys).enter().play(fresh_console);
    std::vector<ListEntry> entries = numbered_entries(c.count);
    EXPECT_EQ(choose_from_list(fresh_screen, entries, "Olvarine", 50), c.current);
    // The list is still on the screen after the return, so the top entry can be read from column
    // 16 of row 6.
    EXPECT_EQ(fresh_screen.row_text(6).substr(15, 11), numbered(c.top));
    EXPECT_EQ(fresh_console.pending_inputs(), 0u);
  }
}

TEST_F(ListChooserTest, EscAndTheRightButtonLeaveWithoutChoosing) {
  std::vector<ListEntry> entries = numbered_entries(30);
  // Comparing with 0 also fails on nullopt, so this proves that the chooser returned and did not
  // just run out of keys.
  EXPECT_EQ(run(entries, Script().down(2).esc()), 0);
  EXPECT_EQ(run(entries, Script().down().mouse(MouseAction::kRightDown)), 0);
}

TEST_F(ListChooserTest, TheLeftButtonChoosesTheCurrentEntry) {
  std::vector<ListEntry> entries = numbered_entries(30);
  EXPECT_EQ(run(entries, Script().end().mouse(MouseAction::kLeftDown)), 30);
}

TEST_F(ListChooserTest, ReturnsWithTheWholeScreenAsTextWindowTheNormalCursorAndEntriesKept) {
  std::vector<ListEntry> entries = numbered_entries(4);
  EXPECT_EQ(run(entries, Script().down().enter()), 2);
  EXPECT_EQ(screen.text_window.x1, 1);
  EXPECT_EQ(screen.text_window.y1, 1);
  EXPECT_EQ(screen.text_window.x2, 80);
  EXPECT_EQ(screen.text_window.y2, 25);
  EXPECT_EQ(screen.cursor.start_line, 6);
  EXPECT_EQ(screen.cursor.end_line, 7);
  EXPECT_EQ(entries[1].text, numbered(2));
}

TEST_F(ListChooserTest, WidthFiftyPanelSpansColumns14To66AndCutsLongTexts) {
  std::vector<ListEntry> entries = {{std::string(60, 'A') + "BEYOND"}};
  EXPECT_FALSE(run(entries, Script()));
  EXPECT_EQ(screen.row_text(5).substr(13, 1), "\xC9");
  EXPECT_EQ(screen.row_text(5).substr(65, 1), "\xBB");
  EXPECT_EQ(screen.row_text(7).substr(13, 1), "\xC8");  // one entry: rows 6 only
  // The text begins in column 16 and is cut after 50 characters, so the frame's right edge in
  // column 66 follows it directly and BEYOND is lost.
  EXPECT_EQ(screen.row_text(6).substr(15, 51), std::string(50, 'A') + "\xBA");
}

}  // namespace
}  // namespace olvarine::screen
