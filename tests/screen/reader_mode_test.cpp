// The reader mode on the widgets: after each key the cursor stands, shown, on what has the focus,
// and the reader's line says what changed; what is drawn goes out with glyphs a reader can say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/bar_menu.h"
#include "screen/line_editor.h"
#include "screen/list_chooser.h"
#include "screen/pick_menu.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "support/inputs.h"

namespace olvarine::screen {
namespace {

using testing::Script;

// What the reader was shown when one input was taken: the line, and the text from the cursor on.
struct Heard {
  std::string line;
  std::string at_cursor;
  bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Heard.
// Without it a failed comparison would print raw bytes in place of the two strings.
void PrintTo(const Heard& heard, std::ostream* out) {
  *out << "{\"" << heard.line << "\", at cursor \"" << heard.at_cursor << "\"}";
}

class ReaderModeTest : public ::testing::Test {
 protected:
  // The body runs once both members below are built, so the reader is on before a test draws
  // anything.
  ReaderModeTest() { screen.turn_reader_on(); }

  // The line and the `length` characters from the cursor on, as shown when input n was taken; the
  // cursor must be shown.
  Heard heard(std::size_t n, std::size_t length) const {
    // Snapshot n is taken as input n is read, before that input has any effect, so it shows the
    // outcome of inputs 0 to n - 1. An n past the last input taken makes at() throw, which fails
    // the test.
    const platform::ScriptedConsole::ReaderView& view = console.reader_at_input().at(n);
    EXPECT_TRUE(platform::cursor_visible(view.cursor)) << "input " << n;
    const platform::ScreenCells& cells = console.screens_at_input().at(n);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      // Cursor columns and rows count from 1, but the cells lie row by row from index 0: column 20
      // of row 12 is cell 11 * 80 + 19 = 899. Text that would run past the right edge is cut
      // short, so the comparison fails rather than reading on into the next row.
      int column = view.cursor.column + static_cast<int>(i);
      if (column > kColumns) break;
      text += static_cast<char>(cells[(view.cursor.row - 1) * kColumns + column - 1].character);
    }
    return {view.line, text};
  }

  // The console must be declared before the screen, since members are built in the order of
  // declaration and the screen is built on it.
  platform::ScriptedConsole console;
  Screen screen{console};
};

// Four inputs give four snapshots. The first shows the menu as entered and the last, taken with
// Esc, shows the result of the up key.
TEST_F(ReaderModeTest, APickMenuNamesItselfOnEnteringAndTheItemAndItsPlaceOnEachMove) {
  MenuRecord menu;
  set_menu_defaults(screen, menu);
  menu.title_line_1 = "F R U I T";
  // The count serves as the next free index and goes up with each item, so it ends at 3, the total
  // that the reader's line gives.
  for (std::string item : {"Apple", "Banana", "Cherry"}) menu.item_texts[menu.item_count++] = item;
  Script().down().down().up().esc().play(console);
  run_pick_menu(screen, menu, true, 1);
  const std::vector<Heard> expected = {
      {"FRUIT. 1 Apple. 1 of 3. Arrows and Enter. Esc to leave.", "1 Apple"},
      {"2 Banana. 2 of 3.", "2 Banana"},
      {"3 Cherry. 3 of 3.", "3 Cherry"},
      {"2 Banana. 2 of 3.", "2 Banana"},
  };
  // Each expected text sets how many characters are read from the cursor on, so whatever follows
  // the item on its row plays no part.
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(heard(n, expected[n].at_cursor.size()), expected[n]) << n;
  }
}

// With esc_allowed off the line must also lose its "Esc to leave", and the script has to end the
// menu with Enter.
TEST_F(ReaderModeTest, AMenuNameGivenForTheReaderIsSaidInPlaceOfTheTitle) {
  MenuRecord menu;
  set_menu_defaults(screen, menu);
  menu.title_line_1 = "O L V A R I N E";
  menu.reader_name = "Main menu";
  menu.esc_allowed = false;
  menu.item_texts[0] = "Play Olvarine";
  menu.item_texts[1] = "Quit";
  menu.item_count = 2;
  Script().enter().play(console);
  run_pick_menu(screen, menu, false, 1);
  EXPECT_EQ(heard(0, 15),
            (Heard{"Main menu. 1 Play Olvarine. 1 of 2. Arrows and Enter.", "1 Play Olvarine"}));
}

// Fourteen entries are more than the list shows at once, so the End key forces a scroll, and the
// up key then checks that cursor and line still agree.
TEST_F(ReaderModeTest, AListSaysItsTitleOnEnteringAndTheEntryAndItsPlaceOnEachMove) {
  std::vector<ListEntry> entries;
  for (int i = 1; i <= 14; ++i) entries.push_back({"FILE" + std::to_string(i)});
  Script().down().end().up().esc().play(console);
  choose_from_list(screen, entries, " PUZZLE FILES ", 20);
  const std::vector<Heard> expected = {
      {"PUZZLE FILES. FILE1. 1 of 14. Arrows and Enter, Esc to leave.", "FILE1 "},
      {"FILE2. 2 of 14.", "FILE2 "},
      {"FILE14. 14 of 14.", "FILE14"},  // the list scrolled: the entry is on the last row
      {"FILE13. 13 of 14.", "FILE13"},
  };
  // Six characters are read for every entry. That takes in the blank after "FILE1", which tells it
  // apart from "FILE10" to "FILE14".
  for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(heard(n, 6), expected[n]) << n;
}

// Only the line is checked here, as there is no entry for the cursor to stand on.
TEST_F(ReaderModeTest, AnEmptyListSaysSo) {
  const std::vector<ListEntry> none;
  Script().esc().play(console);
  choose_from_list(screen, none, " QUOTES ", 20);
  EXPECT_EQ(console.reader_at_input().at(0).line, "QUOTES. Empty. Esc to leave.");
}

// The second right key goes from item 2 round to item 1. The help text is spoken on entering only,
// with its angle brackets dropped, and is absent when the same item is reached again.
TEST_F(ReaderModeTest, ABarMenuSaysTheItemWithItsHelpOnEnteringAndItsPlaceOnEachMove) {
  const BarMenu menu = {2, {{{16, "Save", "Press <ENTER> to save it"}, {36, "Abandon", "Leave"}}}};
  Script().right().right().enter().play(console);
  run_bar_menu(screen, menu, 1);
  const std::vector<Heard> expected = {
      {"Menu. Save. 1 of 2. Press ENTER to save it.", "Save"},
      {"Abandon. 2 of 2.", "Abandon"},
      {"Save. 1 of 2.", "Save"},
  };
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(heard(n, expected[n].at_cursor.size()), expected[n]) << n;
  }
}

// The keys build "ab c" from column 20 on, which puts the cursor at 24. Left takes it to 23, the
// 4th place, where the c is. Backspace then removes the blank and draws the c back to column 22.
// The count stays at 3 throughout, since a blank is not a letter typed.
TEST_F(ReaderModeTest, AFieldWithABudgetSaysTheLettersNeededAndTypedAndAMoveSaysWhereItIs) {
  Script()
      .type("ab")
      .key(' ')
      .type("c")
      .extended(scan::kLeft)
      .key(kBackspace)
      .enter()
      .play(console);
  edit_line(screen, std::string(10, ' '), 20, 12, 5, false, FieldExit::kOtherKey,
            {"Phrase", 5, "F10 to save"});
  const std::vector<std::string> expected = {
      "Phrase: 5 letters needed, 0 typed. F10 to save.",
      "Phrase: 5 letters needed, 1 typed.",
      "Phrase: 5 letters needed, 2 typed.",
      "At 4: blank.",  // a blank over a blank changes nothing: the cursor moved on
      "Phrase: 5 letters needed, 3 typed.",
      "At 4: c.",
      "Phrase: 5 letters needed, 3 typed.",  // the blank before the cursor went
  };
  // This has to be an ASSERT: the loop below indexes the snapshots unchecked and would run past
  // their end if an input had not been taken.
  ASSERT_EQ(console.reader_at_input().size(), expected.size());
  const int cursor_columns[] = {20, 21, 22, 23, 24, 23, 22};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(console.reader_at_input()[n].line, expected[n]) << n;
    EXPECT_EQ(console.reader_at_input()[n].cursor.column, cursor_columns[n]) << n;
    EXPECT_EQ(console.reader_at_input()[n].cursor.row, 12) << n;
  }
}

// With 0 where the test above gives a budget of 5, the line counts characters and names no number
// needed.
TEST_F(ReaderModeTest, AFreeFieldSaysItsCharactersTyped) {
  Script().type("hi").enter().play(console);
  edit_line(screen, std::string(8, ' '), 5, 3, -1, false, FieldExit::kOtherKey,
            {"Description", 0, ""});
  EXPECT_EQ(console.reader_at_input().at(0).line,
            "Description: 0 characters typed. Type, then Enter or F10, Esc to leave.");
  // Inputs 0 and 1 are the two letters, so the snapshot taken with Enter is the first to show
  // both.
  EXPECT_EQ(console.reader_at_input().at(2).line, "Description: 2 characters typed.");
}

// The focus is set before the box opens so that there is a known place, column 7 of row 9, to come
// back to.
TEST_F(ReaderModeTest, AMessageBoxReadsItsTextWithTheCursorOnItAndItsCloseGivesTheFocusBack) {
  screen.focus_on(7, 9);
  Script().key(' ').play(console);
  message_box(screen, {20, 5}, on(kYellow, kRed), BoxStyle::kDouble, " The file is full. ");
  // The message begins with a blank, yet the text read from the cursor starts at "The": the cursor
  // stands on the first word, not on the padding.
  EXPECT_EQ(heard(0, 8), (Heard{"The file is full. Press a key.", "The file"}));
  EXPECT_EQ(screen.reader.focus_column, 7);
  EXPECT_EQ(screen.reader.focus_row, 9);
}

// The key line is set after the clear because a clear drops it too: the last check finds column 1,
// neither the focus at 30 nor the key line at 6. The cursor is hidden first to prove that
// present() shows it all the same.
TEST_F(ReaderModeTest, WithoutAFocusTheCursorStandsOnTheKeyLineAndIsShown) {
  clear_text_window(screen);  // the whole screen: no focus
  hide_cursor(screen);
  screen.reader.key_line_column = 6;
  screen.reader.key_line_row = 25;
  screen.present();
  EXPECT_EQ(console.cursor().column, 6);
  EXPECT_EQ(console.cursor().row, 25);
  EXPECT_TRUE(platform::cursor_visible(console.cursor()));
  screen.focus_on(30, 14);
  clear_text_window(screen);
  screen.present();
  EXPECT_EQ(console.cursor().column, 1) << "a screen drawn afresh keeps no focus of the last one";
}

TEST_F(ReaderModeTest, FramesGapsShadowsAndHiddenCellsGoOutAsCharactersAReaderCanSay) {
  draw_box(screen, {1, 1, 4, 3}, on(kWhite, kBlue), BoxStyle::kDouble);
  open_window(screen, {10, 5, 14, 7}, on(kWhite, kBlue), BoxStyle::kSingleShadowed);
  // The literal is split because a hex escape takes in every hex digit that follows, and the B
  // would be read as part of it.
  write_at(screen, {20, 1}, on(kBlack, kLightGrey),
           "A\xDB"
           "B");
  // Black on black cannot be seen, so these blocks become blanks, while the same character in
  // visible colours above becomes '#'.
  write_at(screen, {20, 2}, on(kBlack, kBlack), "\xDB\xDB");
  write_at(screen, {20, 3}, on(kBlue, kBlack), "\xB2\x10");
  screen.present();
  const std::vector<std::string> lines = console.lines();
  // The lines and their characters count from 0, so lines[4].substr(9, 5) is row 5, columns 10 to
  // 14, the top edge of the window.
  EXPECT_EQ(lines[0].substr(0, 4), "+--+");
  EXPECT_EQ(lines[1].substr(0, 4), "|  |");
  EXPECT_EQ(lines[4].substr(9, 5), "+---+");
  EXPECT_EQ(lines[5].substr(8, 1), " ") << "the shadow is no block";
  EXPECT_EQ(lines[0].substr(19, 3), "A#B");
  EXPECT_EQ(lines[1].substr(19, 2), "  ");
  EXPECT_EQ(lines[2].substr(19, 2), " >");
}

// A focus is set and a sentence said on purpose: with the reader off neither may reach the
// console, and the hidden cursor must stay hidden.
TEST(ReaderModeOff, TheScreenGoesOutAsDrawnWithNoReaderLine) {
  platform::ScriptedConsole console;
  Screen screen(console);
  draw_box(screen, {1, 1, 4, 3}, on(kWhite, kBlue), BoxStyle::kDouble);
  hide_cursor(screen);
  screen.focus_on(2, 2);
  screen.say("unheard");
  screen.present();
  EXPECT_EQ(console.cells(), screen.cells());
  EXPECT_EQ(console.cursor(), screen.cursor);
  EXPECT_FALSE(console.reader_line_used());
  EXPECT_EQ(console.reader_line(), "");
}

TEST(ReaderGlyphs, EachCharacterAReaderWouldNameByItsShapeBecomesPlainText) {
  struct Case {
    std::uint8_t character;
    std::uint8_t shown;
  };
  const Case cases[] = {
      {0xC9, '+'}, {0xCD, '-'}, {0xBA, '|'}, {0xC5, '+'}, {0xB3, '|'},  {0xC4, '-'},
      {0xDB, '#'}, {0xDF, '-'}, {0xB0, ' '}, {0xB2, ' '}, {0x10, '>'},  {0x11, '<'},
      {0x01, ' '}, {0x7F, ' '}, {'A', 'A'},  {'?', '?'},  {0x82, 0x82},
  };
  for (const Case& c : cases) {
    // Attribute 0x1E is yellow on blue, which can be seen, so the character alone decides the
    // result. The int keeps a failure message from printing a control character.
    EXPECT_EQ(reader_glyph({c.character, 0x1E}), c.shown) << int{c.character};
  }
  EXPECT_EQ(reader_glyph({'A', 0x11}), ' ') << "blue on blue shows nothing";
}

TEST(ReaderLineText, OnlyPrintableTextOfAtMostTheScreensWidthIsShown) {
  // Each byte that is not printable ASCII becomes one blank, so the escape gives one and the bell
  // with the two bytes of the accented letter give three at the end.
  EXPECT_EQ(platform::reader_line_text("Row 2.\x1B[2J\x07\xC3\xA9"), "Row 2. [2J   ");
  EXPECT_EQ(platform::reader_line_text(std::string(100, 'x')), std::string(80, 'x'));
}

TEST(SpokenText, BlanksAreEvenedTitlesClosedUpAndBracketsDropped) {
  const std::pair<std::string, std::string> cases[] = {
      {"  O L V A R I N E ", "OLVARINE"},
      {" EVALUATION  PROGRAMS ", "EVALUATION PROGRAMS"},
      {"Press <ENTER> to add", "Press ENTER to add"},
      {"A B", "A B"},  // two letters are no spaced-out title
  };
  for (const auto& [text, spoken] : cases) EXPECT_EQ(spoken_text(text), spoken) << text;
  // An empty part adds neither blank nor full stop, and a part that ends in its own mark gets no
  // second one.
  EXPECT_EQ(sentence_of({"Save", "", "2 of 3", "Why?"}), "Save. 2 of 3. Why?");
}

}  // namespace
}  // namespace olvarine::screen
