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

using platform::Input;
using platform::KeyPress;
using platform::MouseAction;
using platform::MouseEvent;

constexpr int kColumn = 11;
constexpr int kRow = 8;

std::vector<Input> keys(std::string_view text) {
  std::vector<Input> inputs;
  for (char c : text) inputs.push_back(KeyPress{static_cast<std::uint8_t>(c), 0});
  return inputs;
}
using testing::extended;
using testing::key;
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Input> operator+(std::vector<Input> a, const Input& b) {
  a.push_back(b);
  return a;
}

const Input kEnterKey = key(kEnter);
const Input kEscKey = key(kEsc);
const Input kBackspaceKey = key(kBackspace);
const Input kLeftKey = extended(scan::kLeft);
const Input kRightKey = extended(scan::kRight);
const Input kHomeKey = extended(scan::kHome);
const Input kEndKey = extended(scan::kEnd);
const Input kInsKey = extended(scan::kIns);
const Input kDelKey = extended(scan::kDel);
const Input kF10Key = extended(scan::kF1 + 9);

constexpr FieldExit kOther = FieldExit::kOtherKey;
constexpr FieldExit kAbandoned = FieldExit::kAbandoned;
constexpr FieldExit kAccepted = FieldExit::kAccepted;

struct Outcome {
  std::string text;
  std::int16_t budget;
  FieldExit exit;
  int position;  // of the cursor in the field, from 1
};

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditorTest() { set_text_colours(screen, on(kBlack, kCyan)); }

  void script(const std::vector<Input>& inputs) { testing::script(console, inputs); }

  Outcome run(std::string text, std::int16_t budget, bool lock, const std::vector<Input>& inputs) {
    script(inputs);
    EditResult result = edit_line(screen, text, kColumn, kRow, budget, lock);
    return {result.text, result.budget, result.exit, screen.cursor.column - kColumn + 1};
  }

  std::string counter_row(int length = 23) const {
    return screen.row_text(kRow - 1).substr(kColumn - 1, static_cast<std::size_t>(length));
  }

  platform::ScriptedConsole console;
  Screen screen{console};
};

struct KeyScript {
  const char* name;
  const char* field;
  std::int16_t budget;
  bool lock;
  std::vector<Input> inputs;
  Outcome expected;
};

TEST_F(LineEditorTest, KeyScriptsGiveTextBudgetExitKeyAndCursor) {
  const KeyScript scripts[] = {
      {"overwrite typing", "     ", -1, false, keys("ab") + kEnterKey, {"ab   ", 498, kOther, 3}},
      {"accepted punctuation",
       "     ",
       -1,
       false,
       keys("!'-.?") + kEnterKey,
       {"!'-.?", 495, kOther, 5}},
      {"digits, other signs, Tab, F1 ignored",
       "     ",
       -1,
       false,
       keys("1,;\t") + extended(scan::kF1) + key(130) + kEnterKey,
       {"     ", 500, kOther, 1}},
      {"mouse moves and buttons ignored",
       "AB   ",
       -1,
       false,
       std::vector<Input>{
           MouseEvent{MouseAction::kMove, 40, 13}, MouseEvent{MouseAction::kMove, 40, 17},
           MouseEvent{MouseAction::kMove, 44, 17}, MouseEvent{MouseAction::kLeftDown, 44, 17},
           MouseEvent{MouseAction::kLeftUp, 44, 17}, MouseEvent{MouseAction::kRightDown, 44, 17},
           MouseEvent{MouseAction::kRightUp, 44, 17}} +
           kEnterKey,
       {"AB   ", 500, kOther, 1}},
      {"Esc empties the text", "HELLO", -1, false, keys("x") + kEscKey, {"", 500, kAbandoned, 2}},
      {"F10 accepts", "HELLO", -1, false, keys("J") + kF10Key, {"JELLO", 500, kAccepted, 2}},
      {"Up ends, exit key kept",
       "HELLO",
       -1,
       false,
       {extended(scan::kUp)},
       {"HELLO", 500, kOther, 1}},
      {"PgUp ends", "HELLO", -1, false, {extended(scan::kPgUp)}, {"HELLO", 500, kOther, 1}},
      {"Down ends", "HELLO", -1, false, {extended(scan::kDown)}, {"HELLO", 500, kOther, 1}},
      {"PgDn ends", "HELLO", -1, false, {extended(scan::kPgDn)}, {"HELLO", 500, kOther, 1}},
      {"Backspace at 1 deletes the first",
       "ABCDE",
       5,
       false,
       {kBackspaceKey, kEnterKey},
       {"BCDE ", 6, kOther, 1}},
      {"Backspace after End",
       "ABCDE",
       5,
       false,
       {kEndKey, kBackspaceKey, kEnterKey},
       {"ABCE ", 6, kOther, 4}},
      {"Ctrl+Backspace like Backspace",
       "ABCDE",
       5,
       false,
       {kRightKey, kRightKey, key(127), kEnterKey},
       {"ACDE ", 6, kOther, 2}},
      {"Right, Home and overwrite",
       "ABCDE",
       5,
       false,
       std::vector<Input>{kRightKey, kRightKey} + keys("X") + kHomeKey + keys("Y") + kEnterKey,
       {"YBXDE", 5, kOther, 2}},
      {"Right stops at the last position",
       "AB",
       5,
       false,
       std::vector<Input>{kRightKey, kRightKey, kRightKey} + keys("Z") + kEnterKey,
       {"AZ", 5, kOther, 2}},
      {"Left stops at position 1",
       "AB",
       5,
       false,
       {kLeftKey, kLeftKey, kEnterKey},
       {"AB", 5, kOther, 1}},
      {"End after the last letter",
       "AB   ",
       5,
       false,
       {kEndKey, kEnterKey},
       {"AB   ", 5, kOther, 3}},
      {"End on a blank field",
       "     ",
       5,
       false,
       {kRightKey, kRightKey, kEndKey, kEnterKey},
       {"     ", 5, kOther, 1}},
      {"Del closes the gap",
       "ABCDE",
       5,
       false,
       {kRightKey, kDelKey, kEnterKey},
       {"ACDE ", 6, kOther, 2}},
      {"Del on a space gives nothing back",
       "A C  ",
       5,
       false,
       {kRightKey, kDelKey, kEnterKey},
       {"AC   ", 5, kOther, 2}},
      {"insert drops the last letter and gives it back",
       "ABCDE",
       10,
       false,
       std::vector<Input>{kInsKey} + keys("X") + kEnterKey,
       {"XABCD", 10, kOther, 2}},
      {"insert drops a trailing space",
       "AB   ",
       10,
       false,
       std::vector<Input>{kRightKey, kInsKey} + keys("X") + kEnterKey,
       {"AXB  ", 9, kOther, 3}},
      {"Ins twice is overwrite again",
       "ABCDE",
       10,
       false,
       std::vector<Input>{kInsKey, kInsKey} + keys("X") + kEnterKey,
       {"XBCDE", 10, kOther, 2}},
      {"the last position is typed over again and again",
       "     ",
       10,
       false,
       keys("ABCDEFG") + kEnterKey,
       {"ABCDG", 5, kOther, 5}},
      {"budget 0 takes no character, not even a space",
       "     ",
       0,
       false,
       keys("A ") + kEnterKey,
       {"     ", 0, kOther, 1}},
      {"typing stops when the budget is used up",
       "     ",
       2,
       false,
       keys("ABC") + kEnterKey,
       {"AB   ", 0, kOther, 3}},
      {"a space costs nothing but needs budget",
       "     ",
       1,
       false,
       keys("A B") + kEnterKey,
       {"A    ", 0, kOther, 2}},
      {"a space typed over a letter gives it back",
       "ABC  ",
       0,
       false,
       keys(" ") + kEnterKey,
       {"ABC  ", 0, kOther, 1}},
      {"deleting gives letters back to type again",
       "AB   ",
       0,
       false,
       std::vector<Input>{kEndKey, kBackspaceKey} + keys("Q") + kEnterKey,
       {"AQ   ", 0, kOther, 3}},
      {"lock ignores Left, Right, Home, Ins and Del",
       "ABCDE",
       5,
       true,
       std::vector<Input>{kRightKey, kRightKey, kHomeKey, kLeftKey, kDelKey, kInsKey} + keys("X") +
           kEnterKey,
       {"XBCDE", 5, kOther, 2}},
      {"lock keeps End and Backspace",
       "ABCDE",
       5,
       true,
       {kEndKey, kBackspaceKey, kEnterKey},
       {"ABCE ", 6, kOther, 4}},
      {"lower case stays", "     ", -1, false, keys("aBc") + kEnterKey, {"aBc  ", 497, kOther, 4}},
  };
  for (const KeyScript& s : scripts) {
    SCOPED_TRACE(s.name);
    platform::ScriptedConsole fresh_console;
    Screen fresh_screen{fresh_console};
    for (const Input& input : s.inputs) fresh_console.after(10).input(input);
    EditResult result = edit_line(fresh_screen, s.field, kColumn, kRow, s.budget, s.lock);
    EXPECT_EQ(result.text, s.expected.text);
    EXPECT_EQ(result.budget, s.expected.budget);
    EXPECT_EQ(result.exit, s.expected.exit);
    if (s.expected.exit != kAbandoned) {
      EXPECT_EQ(fresh_screen.cursor.column - kColumn + 1, s.expected.position);
      EXPECT_EQ(fresh_screen.cursor.row, kRow);
    }
    EXPECT_EQ(fresh_console.pending_inputs(), 0u);
    EXPECT_EQ(fresh_screen.cursor.start_line, 6);  // normal cursor on return
    EXPECT_EQ(fresh_screen.cursor.end_line, 7);
  }
}

TEST_F(LineEditorTest, TheFieldIsDrawnInTheTextColoursAndKeptUpToDate) {
  Outcome outcome = run("AB   ", -1, false, std::vector<Input>{kRightKey} + keys("xy") + kEnterKey);
  EXPECT_EQ(outcome.text, "Axy  ");
  EXPECT_EQ(screen.row_text(kRow).substr(kColumn - 2, 7), " Axy   ");
  for (int x = kColumn; x < kColumn + 5; ++x)
    EXPECT_EQ(testing::attribute_at(screen, x, kRow), 0x30);
  EXPECT_EQ(testing::attribute_at(screen, kColumn - 1, kRow), 0x07);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 5, kRow), 0x07);
}

TEST_F(LineEditorTest, ControlCharactersOfAFieldAreShownNotObeyed) {
  script({kEnterKey});
  edit_line(screen, "A\n\r\aB", kColumn, kRow, -1, false);
  EXPECT_EQ(screen.row_text(kRow).substr(kColumn - 1, 5), "A\n\r\aB");
  EXPECT_EQ(screen.row_text(kRow + 1), std::string(80, ' '));
  EXPECT_TRUE(console.beep_times().empty());
  EXPECT_EQ(screen.cursor.row, kRow);
}

TEST_F(LineEditorTest, AFieldAfterOneAcceptedWithF10ReturnsAtOnceWithoutDrawing) {
  script(keys("AB") + kEnterKey);
  screen.cursor.start_line = 0;  // a shape of the caller's, left alone
  EditResult result = edit_line(screen, "HELLO", kColumn, kRow, -1, false, kAccepted);
  EXPECT_EQ(result.text, "HELLO");
  EXPECT_EQ(result.budget, 500);
  EXPECT_EQ(result.exit, kAccepted);
  EXPECT_EQ(console.pending_inputs(), 3u);
  EXPECT_EQ(screen.row_text(kRow), std::string(80, ' '));
  EXPECT_EQ(screen.cursor.start_line, 0);
}

TEST_F(LineEditorTest, InsertModeShowsTheFullBlockCursor) {
  script({kInsKey});
  EXPECT_THROW(edit_line(screen, "ABCDE", kColumn, kRow, -1, false), platform::ScriptExhausted);
  EXPECT_EQ(console.cursor().start_line, 0);
  EXPECT_EQ(console.cursor().end_line, 7);
  script({kInsKey, kEnterKey});
  edit_line(screen, "ABCDE", kColumn, kRow, -1, false);
  EXPECT_EQ(screen.cursor.start_line, 6);
  EXPECT_EQ(screen.cursor.end_line, 7);
}

TEST_F(LineEditorTest, TheCounterShowsBelowThirtyInYellowOnBlue) {
  Outcome outcome = run("     ", 29, false, {kEnterKey});
  EXPECT_EQ(outcome.budget, 29);
  EXPECT_EQ(counter_row(), "Letters left = 29      ");
  for (int x = kColumn; x < kColumn + 21; ++x)
    EXPECT_EQ(testing::attribute_at(screen, x, kRow - 1), 0x1E) << x;
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 21, kRow - 1), 0x11);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 22, kRow - 1), 0x11);
  EXPECT_EQ(testing::attribute_at(screen, kColumn + 23, kRow - 1), 0x07);
}

TEST_F(LineEditorTest, TheCounterShowsABudgetOfNothingAsZero) {
  run("     ", 0, false, {kEnterKey});
  EXPECT_EQ(counter_row(), "Letters left =  0      ");
}

TEST_F(LineEditorTest, NoCounterWithoutALimit) {
  run("     ", -1, false, keys("AB") + kEnterKey);
  EXPECT_EQ(screen.row_text(kRow - 1), std::string(80, ' '));
}

TEST_F(LineEditorTest, TheCounterAppearsAtTwentyNineAndStaysWhenTheBudgetRises) {
  Outcome outcome = run("     ", 30, false, keys("A") + kBackspaceKey + keys(" ") + kEnterKey);
  EXPECT_EQ(outcome.budget, 30);
  const std::vector<platform::ScreenCells>& screens = console.screens_at_input();
  ASSERT_EQ(screens.size(), 4u);
  auto counter_at = [&](std::size_t input) {
    return testing::screen_lines(screens[input])[kRow - 2].substr(kColumn - 1, 17);
  };
  EXPECT_EQ(counter_at(0), std::string(17, ' '));  // 30: not yet
  EXPECT_EQ(counter_at(1), "Letters left = 29");   // after the first letter
  EXPECT_EQ(counter_at(2), "Letters left = 29");   // 30 again: the counter is not redrawn
  EXPECT_EQ(counter_row(17), "Letters left = 29");
}

TEST(LineEditorStrings, TrimRightIsBlankAndNumberToText) {
  EXPECT_EQ(trim_right("AB  C   ", ' '), "AB  C");
  EXPECT_EQ(trim_right("   ", ' '), "");
  EXPECT_EQ(trim_right("", ' '), "");
  EXPECT_EQ(trim_right("  AB", ' '), "  AB");
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank("    "));
  EXPECT_FALSE(is_blank("  .  "));
  EXPECT_EQ(number_to_text(7, 2), " 7");
  EXPECT_EQ(number_to_text(29, 2), "29");
  EXPECT_EQ(number_to_text(500, 2), "500");
  EXPECT_EQ(number_to_text(-5, 4), "  -5");
  EXPECT_EQ(number_to_text(0, 0), "0");
}

}  // namespace
}  // namespace olvarine::screen
