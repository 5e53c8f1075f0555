/*
 * Checks a one-line text field at three levels: its key handling, its drawing and the loop that
 * joins them. Scripted keys are queued on a fake console before edit_line runs, because that call
 * reads input until an ending key and then returns the text, the letter budget and the way the
 * field was left. Other tests hand key codes straight to a LineEditor and ask for its state or
 * pass it to draw_line_editor. The budget falls by one for a typed letter or punctuation mark,
 * rises when one is deleted or pushed out, and shows above the field once it is below 30.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/writers.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::screen {
namespace {

using platform::MouseAction;

// Screen columns and rows count from 1 while the strings of row_text count from 0, so this column
// is at index kColumn - 1. The counter takes the row above the field, so kRow has to stay at 2 or
// more.
constexpr int kColumn = 11;
constexpr int kRow = 8;

using testing::Script;

constexpr FieldExit kOther = FieldExit::kOtherKey;
constexpr FieldExit kAbandoned = FieldExit::kAbandoned;
constexpr FieldExit kAccepted = FieldExit::kAccepted;

// Gathers what edit_line returns and where it leaves the cursor, so that a table row can state the
// whole result of a script.
struct Outcome {
  std::string text;
  std::int16_t budget;
  FieldExit exit;
  int position;  // of the cursor in the field, from 1
};

class LineEditorTest : public ::testing::Test {
 protected:
  // Black on cyan is attribute 0x30, which differs from the 0x07 of untouched cells, so a test can
  // tell exactly where the field begins and ends.
  LineEditorTest() { set_text_colours(screen, on(kBlack, kCyan)); }

  // The script has to be queued before edit_line is called, since the call does not return until
  // it has read an ending key. The cursor column is turned into a place in the field: column 11
  // gives 1, column 13 gives 3.
  Outcome run(std::string text, std::int16_t budget, bool lock, const Script& script) {
    script.play(console);
    EditResult result = edit_line(screen, text, kColumn, kRow, budget, lock);
    return {result.text, result.budget, result.exit, screen.cursor.column - kColumn + 1};
  }

  // Reads the row above the field from the field's first column. The default of 23 takes in the 17
  // characters of "Letters left = 29" and the six blanks after them.
  std::string counter_row(int length = 23) const {
    return screen.row_text(kRow - 1).substr(kColumn - 1, static_cast<std::size_t>(length));
  }

  // The console must be declared before the screen, because members are built in this order and
  // the screen is built on the console.
  platform::ScriptedConsole console;
  Screen screen{console};
};

struct KeyScript {
  const char* name;
  const char* field;
  std::int16_t budget;
  bool lock;
  Script script;
  Outcome expected;
};

// The cursor does not pass the last cell, so ABCDEFG typed into five cells puts F and then G over
// the E. The first five letters cost 10 - 5 = 5 and the two replacements cost nothing, which
// leaves ABCDG with 5.
TEST_F(LineEditorTest, KeyScriptsGiveTextBudgetExitKeyAndCursor) {
  // A budget of -1 starts at 500, so "ab" leaves 498. Replacing a letter by a letter is free: the
  // J of JELLO costs one and the H gives one back. Inserting X into ABCDE at 10 costs one and
  // pushes out the E, which returns one, so 10 stays; pushing out a trailing space returns nothing
  // and leaves 9.
  const KeyScript scripts[] = {
      {"overwrite typing",
       "     ",
       -1,
       false,
       Script().type("ab").enter(),
       {"ab   ", 498, kOther, 3}},
      {"accepted punctuation",
       "     ",
       -1,
       false,
       Script().type("!'-.?").enter(),
       {"!'-.?", 495, kOther, 5}},
      {"digits, other signs, Tab, F1 ignored",
       "     ",
       -1,
       false,
       Script().type("1,;\t").f(1).key(130).enter(),
       {"     ", 500, kOther, 1}},
      {"mouse moves and buttons ignored",
       "AB   ",
       -1,
       false,
       Script()
           .mouse(MouseAction::kMove, 40, 13)
           .mouse(MouseAction::kMove, 40, 17)
           .mouse(MouseAction::kMove, 44, 17)
           .mouse(MouseAction::kLeftDown, 44, 17)
           .mouse(MouseAction::kLeftUp, 44, 17)
           .mouse(MouseAction::kRightDown, 44, 17)
           .mouse(MouseAction::kRightUp, 44, 17)
           .enter(),
       {"AB   ", 500, kOther, 1}},
      {"Esc empties the text",
       "HELLO",
       -1,
       false,
       Script().type("x").esc(),
       {"", 500, kAbandoned, 2}},
      {"F10 accepts", "HELLO", -1, false, Script().type("J").f10(), {"JELLO", 500, kAccepted, 2}},
      {"Up ends, exit key kept", "HELLO", -1, false, Script().up(), {"HELLO", 500, kOther, 1}},
      {"PgUp ends", "HELLO", -1, false, Script().pg_up(), {"HELLO", 500, kOther, 1}},
      {"Down ends", "HELLO", -1, false, Script().down(), {"HELLO", 500, kOther, 1}},
      {"PgDn ends", "HELLO", -1, false, Script().pg_down(), {"HELLO", 500, kOther, 1}},
      {"Backspace at 1 deletes the first",
       "ABCDE",
       5,
       false,
       Script().backspace().enter(),
       {"BCDE ", 6, kOther, 1}},
      {"Backspace after End",
       "ABCDE",
       5,
       false,
       Script().end().backspace().enter(),
       {"ABCE ", 6, kOther, 4}},
      {"Ctrl+Backspace like Backspace",
       "ABCDE",
       5,
       false,
       Script().right().right().key(127).enter(),
       {"ACDE ", 6, kOther, 2}},
      {"Right, Home and overwrite",
       "ABCDE",
       5,
       false,
       Script().right().right().type("X").home().type("Y").enter(),
       {"YBXDE", 5, kOther, 2}},
      {"Right stops at the last position",
       "AB",
       5,
       false,
       Script().right().right().right().type("Z").enter(),
       {"AZ", 5, kOther, 2}},
      {"Left stops at position 1",
       "AB",
       5,
       false,
       Script().left().left().enter(),
       {"AB", 5, kOther, 1}},
      {"End after the last letter",
       "AB   ",
       5,
       false,
       Script().end().enter(),
       {"AB   ", 5, kOther, 3}},
      {"End on a blank field",
       "     ",
       5,
       false,
       Script().right().right().end().enter(),
       {"     ", 5, kOther, 1}},
      {"Del closes the gap",
       "ABCDE",
       5,
       false,
       Script().right().del().enter(),
       {"ACDE ", 6, kOther, 2}},
      {"Del on a space gives nothing back",
       "A C  ",
       5,
       false,
       Script().right().del().enter(),
       {"AC   ", 5, kOther, 2}},
      {"insert drops the last letter and gives it back",
       "ABCDE",
       10,
       false,
       Script().ins().type("X").enter(),
       {"XABCD", 10, kOther, 2}},
      {"insert drops a trailing space",
       "AB   ",
       10,
       false,
       Script().right().ins().type("X").enter(),
       {"AXB  ", 9, kOther, 3}},
      {"Ins twice is overwrite again",
       "ABCDE",
       10,
       false,
       Script().ins().ins().type("X").enter(),
       {"XBCDE", 10, kOther, 2}},
      {"the last position is typed over again and again",
       "     ",
       10,
       false,
       Script().type("ABCDEFG").enter(),
       {"ABCDG", 5, kOther, 5}},
      {"budget 0 takes no character, not even a space",
       "     ",
       0,
       false,
       Script().type("A ").enter(),
       {"     ", 0, kOther, 1}},
      {"typing stops when the budget is used up",
       "     ",
       2,
       false,
       Script().type("ABC").enter(),
       {"AB   ", 0, kOther, 3}},
      {"a space costs nothing but needs budget",
       "     ",
       1,
       false,
       Script().type("A B").enter(),
       {"A    ", 0, kOther, 2}},
      {"a space typed over a letter gives it back",
       "ABC  ",
       0,
       false,
       Script().type(" ").enter(),
       {"ABC  ", 0, kOther, 1}},
      {"deleting gives letters back to type again",
       "AB   ",
       0,
       false,
       Script().end().backspace().type("Q").enter(),
       {"AQ   ", 0, kOther, 3}},
      {"lock ignores Left, Right, Home, Ins and Del",
       "ABCDE",
       5,
       true,
       Script().right().right().home().left().del().ins().type("X").enter(),
       {"XBCDE", 5, kOther, 2}},
      {"lock keeps End and Backspace",
       "ABCDE",
       5,
       true,
       Script().end().backspace().enter(),
       {"ABCE ", 6, kOther, 4}},
      {"lower case stays",
       "     ",
       -1,
       false,
       Script().type("aBc").enter(),
       {"aBc  ", 497, kOther, 4}},
  };
  for (const KeyScript& s : scripts) {
    SCOPED_TRACE(s.name);
    // A new console and screen for each row keep the cursor, the colours and unread keys of one
    // script out of the next. These screens therefore have the default colours and not those set
    // by the fixture.
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    s.script.play(fresh_console);
    EditResult result = edit_line(fresh_screen, s.field, kColumn, kRow, s.budget, s.lock);
    EXPECT_EQ(result.text, s.expected.text);
    EXPECT_EQ(result.budget, s.expected.budget);
    EXPECT_EQ(result.exit, s.expected.exit);
    // The cursor place is not compared after Esc, so the position in that table row has no effect.
    if (s.expected.exit != kAbandoned) {
      EXPECT_EQ(fresh_screen.cursor.column - kColumn + 1, s.expected.position);
      EXPECT_EQ(fresh_screen.cursor.row, kRow);
    }
    // An empty queue shows that no key before the final one ended the editing.
    EXPECT_EQ(fresh_console.pending_inputs(), 0u);
    EXPECT_EQ(fresh_screen.cursor.start_line, 6);  // normal cursor on return
    EXPECT_EQ(fresh_screen.cursor.end_line, 7);
  }
}

TEST_F(LineEditorTest, TheFieldIsDrawnInTheTextColoursAndKeptUpToDate) {
  Outcome outcome = run("AB   ", -1, false, Script().right().type("xy").enter());
  EXPECT_EQ(outcome.text, "Axy  ");
  // Seven cells from column 10 to 16 are the five of the field with one neighbour on either side,
  // so writing outside the field would show here.
  EXPECT_EQ(screen.row_text(kRow).substr(kColumn - 2, 7), " Axy   ");
  for (int x = kColumn; x < kColumn + 5; ++x)
    EXPECT_EQ(testing::attribute_at(screen, x, kRow), 0x30);
  EXPECT_EQ(testing::attribute_at(screen, kColumn - 1, kRow), 0x07);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 5, kRow), 0x07);
}

// The codes for line feed, carriage return and bell must end up as five plain cells. Obeying them
// would fill the next row, move the cursor or sound a beep, and the checks below look for these
// effects.
TEST_F(LineEditorTest, ControlCharactersOfAFieldAreShownNotObeyed) {
  Script().enter().play(console);
  edit_line(screen, "A\n\r\aB", kColumn, kRow, -1, false);
  EXPECT_EQ(screen.row_text(kRow).substr(kColumn - 1, 5), "A\n\r\aB");
  EXPECT_EQ(screen.row_text(kRow + 1), std::string(80, ' '));
  EXPECT_TRUE(console.beep_times().empty());
  EXPECT_EQ(screen.cursor.row, kRow);
}

TEST_F(LineEditorTest, AFieldAfterOneAcceptedWithF10ReturnsAtOnceWithoutDrawing) {
  Script().type("AB").enter().play(console);
  screen.cursor.start_line = 0;  // a shape of the caller's, left alone
  // The last argument is the exit of the field before. With kAccepted the call returns the text
  // unchanged and reads nothing, so A, B and Enter are still queued, yet a budget of -1 has
  // already become 500.
  EditResult result = edit_line(screen, "HELLO", kColumn, kRow, -1, false, kAccepted);
  EXPECT_EQ(result.text, "HELLO");
  EXPECT_EQ(result.budget, 500);
  EXPECT_EQ(result.exit, kAccepted);
  EXPECT_EQ(console.pending_inputs(), 3u);
  EXPECT_EQ(screen.row_text(kRow), std::string(80, ' '));
  EXPECT_EQ(screen.cursor.start_line, 0);
}

TEST_F(LineEditorTest, InsertModeShowsTheFullBlockCursor) {
  platform::Cursor while_inserting;
  Script().ins().then_run([&] { while_inserting = console.cursor(); }).enter().play(console);
  edit_line(screen, "ABCDE", kColumn, kRow, -1, false);
  EXPECT_EQ(while_inserting.start_line, 0);
  EXPECT_EQ(while_inserting.end_line, 7);
  EXPECT_EQ(screen.cursor.start_line, 6);
  EXPECT_EQ(screen.cursor.end_line, 7);
}

// Keys change an editor's state alone; drawing it shows the field, the counter and the cursor.
TEST_F(LineEditorTest, AStateDrawsItsFieldCounterAndCursor) {
  struct Case {
    const char* name;
    const char* field;
    std::int16_t budget;
    std::vector<std::uint8_t> keys;
    const char* counter_row;  // the 23 cells above the field
    const char* field_row;    // the field and the cell after it
    int position;
  };
  // The first case keeps a pointer into this string, so it must outlive the table and stay
  // unchanged.
  const std::string no_counter(23, ' ');
  // The counter is padded to two places, so 9 shows as " 9". Two letters typed at 29 leave 27, and
  // deleting the B of ABC at 5 gives 6. Esc clears the text but returns no letters, so the counter
  // stays at 5.
  const Case cases[] = {
      {"no counter at 30", "     ", 30, {}, no_counter.c_str(), "      ", 1},
      {"counter at 29", "     ", 29, {}, "Letters left = 29      ", "      ", 1},
      {"typed letters cost one each",
       "     ",
       29,
       {'A', 'b'},
       "Letters left = 27      ",
       "Ab    ",
       3},
      {"insert keeps the letters after",
       "ABC  ",
       10,
       {kIns, 'X'},
       "Letters left =  9      ",
       "XABC  ",
       2},
      {"Del closes the gap and gives back",
       "ABC  ",
       5,
       {kRight, kDel},
       "Letters left =  6      ",
       "AC    ",
       2},
      {"Esc empties the field", "ABC  ", 5, {kEsc}, "Letters left =  5      ", "      ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor(c.field, c.budget, false);
    // The keys change the editor without a console, and the result of handle_key is ignored, so
    // the state left by Esc can be drawn as well.
    for (std::uint8_t key : c.keys) editor.handle_key(key);
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    draw_line_editor(fresh_screen, editor, kColumn, kRow);
    EXPECT_EQ(testing::text_at(fresh_screen, {kColumn, kRow - 1}, 23), c.counter_row);
    EXPECT_EQ(testing::text_at(fresh_screen, {kColumn, kRow}, 6), c.field_row);
    EXPECT_EQ(fresh_screen.cursor.column, kColumn + c.position - 1);
    EXPECT_EQ(fresh_screen.cursor.row, kRow);
    EXPECT_EQ(fresh_console.pending_inputs(), 0u);
  }
}

TEST_F(LineEditorTest, OnlyTheEndingKeysEndEditing) {
  LineEditor editor("ABC", -1, false);
  // Each ending key gets an editor of its own, so none depends on what the one before it did to
  // the state.
  for (std::uint8_t key : {kEnter, kEsc, kF10, kUp, kPgUp, kDown, kPgDn}) {
    EXPECT_TRUE(LineEditor("ABC", -1, false).handle_key(key)) << int{key};
  }
  for (std::uint8_t key : {kLeft, kRight, kHome, kEnd, kIns, kDel, kBackspace, kF1, kTab}) {
    EXPECT_FALSE(editor.handle_key(key)) << int{key};
  }
  EXPECT_FALSE(editor.handle_key('Q'));
}

TEST_F(LineEditorTest, ALockedEditorKeepsOverwriteModeAndItsCursor) {
  LineEditor editor("ABCDE", 5, true);
  // Had the lock let Right or Ins through, the position or the mode would differ below; a working
  // Del would shorten the text.
  for (std::uint8_t key : {kRight, kIns, kDel, kHome}) editor.handle_key(key);
  EXPECT_FALSE(editor.insert_mode());
  EXPECT_EQ(editor.position(), 1);
  EXPECT_EQ(editor.text(), "ABCDE");
}

TEST_F(LineEditorTest, TheCounterShowsBelowThirtyInYellowOnBlue) {
  Outcome outcome = run("     ", 29, false, Script().enter());
  EXPECT_EQ(outcome.budget, 29);
  EXPECT_EQ(counter_row(), "Letters left = 29      ");
  // The yellow on blue part is 21 cells wide, columns 11 to 31: 17 of text and four blanks. Two
  // cells of blue on blue follow, and the next one is untouched.
  for (int x = kColumn; x < kColumn + 21; ++x)
    EXPECT_EQ(testing::attribute_at(screen, x, kRow - 1), 0x1E) << x;
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 21, kRow - 1), 0x11);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 22, kRow - 1), 0x11);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 23, kRow - 1), 0x07);
}

TEST_F(LineEditorTest, TheCounterShowsABudgetOfNothingAsZero) {
  run("     ", 0, false, Script().enter());
  EXPECT_EQ(counter_row(), "Letters left =  0      ");
}

TEST_F(LineEditorTest, NoCounterWithoutALimit) {
  run("     ", -1, false, Script().type("AB").enter());
  EXPECT_EQ(screen.row_text(kRow - 1), std::string(80, ' '));
}

TEST_F(LineEditorTest, TheCounterAppearsAtTwentyNineAndStaysWhenTheBudgetRises) {
  // The budget goes from 30 to 29 with the A, back to 30 with Backspace, and stays there because a
  // space is free.
  Outcome outcome = run("     ", 30, false, Script().type("A").backspace().type(" ").enter());
  EXPECT_EQ(outcome.budget, 30);
  const std::vector<platform::ScreenCells>& screens = console.screens_at_input();
  // There is one picture for each of the four inputs, taken before that input acts. The test stops
  // here if the number differs, since counter_at indexes the pictures unchecked.
  ASSERT_EQ(screens.size(), 4u);
  auto counter_at = [&](std::size_t input) {
    // The lines count from 0, so the row above the field, kRow - 1, is at index kRow - 2.
    return testing::screen_lines(screens[input])[kRow - 2].substr(kColumn - 1, 17);
  };
  EXPECT_EQ(counter_at(0), std::string(17, ' '));  // 30: not yet
  EXPECT_EQ(counter_at(1), "Letters left = 29");   // after the first letter
  EXPECT_EQ(counter_at(2), "Letters left = 29");   // 30 again: the counter is not redrawn
  EXPECT_EQ(counter_row(17), "Letters left = 29");
}

}  // namespace
}  // namespace olvarine::screen
