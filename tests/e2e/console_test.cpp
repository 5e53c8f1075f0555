// The terminal console on a real terminal emulator: keys and mouse as the terminal sends them, the
// colours, glyphs and cursor shapes it draws, sleeping, and the terminal given back at the end.
#include <gtest/gtest.h>

#include "e2e/terminal_harness.h"
#include "support/built_files.h"

namespace olvarine::testing {
namespace {

// Runs the console probe inside a terminal emulator and finds its fixed 80 by 25 screen there. The
// screen is taken to be centred, so left and top are the blank columns and rows before it: 100 by
// 30 gives 10 and 2. A test calls started() first, sends keys or mouse events through terminal,
// then matches what the probe wrote with wait_for_input(). The margins are worked out once, so a
// test that resizes the terminal has to set them again.
struct Probe {
  explicit Probe(ProgramRun run) : terminal(run) {
    left = (run.columns - 80) / 2;
    top = (run.rows - 25) / 2;
  }
  // The probe's screen row (from 1) as the terminal shows it.
  std::string row(int screen_row) const {
    // The margins are plain blanks, so a byte offset is a column there.
    std::string text = terminal.row_text(top + screen_row).substr(left);
    // The right margin is cut by counting from the end, because a glyph outside ASCII takes
    // several bytes and the 80 columns may then be more than 80 bytes long.
    return text.substr(0, text.size() - (terminal.columns() - 80 - left));
  }
  // The number must be the input's place in the probe's whole run, counted from 1. Rows are reused
  // after 18 inputs, so input 19 is back on row 6; the number at the start of the line tells it
  // from the older text there.
  bool wait_for_input(int number, const std::string& description) {
    std::string expected = std::to_string(number) + ": " + description;
    int screen_row = 6 + (number - 1) % 18;
    // The blank after the description stops a longer number from matching, as "mouse 0 5 5" would
    // match the start of "mouse 0 5 55". The probe pads its lines with blanks, so one does follow.
    bool seen = terminal.wait_until([&] { return row(screen_row).rfind(expected + " ", 0) == 0; });
    if (!seen) ADD_FAILURE() << "no input " << expected << "\n" << terminal.screen_dump();
    return seen;
  }
  // Row 4 is filled before the probe first presents its screen, so its text means that the whole
  // first screen is on its way. Only "colour" is compared, since the answer after it differs
  // between terminals.
  bool started() {
    bool shown = terminal.wait_until([&] { return row(4).rfind("colour", 0) == 0; });
    if (!shown) ADD_FAILURE() << terminal.screen_dump();
    return shown && terminal.settle();
  }
  TerminalHarness terminal;
  int left;
  int top;
};

// The default size is the probe's own screen size, which leaves no margins.
ProgramRun probe_run(int columns = 80, int rows = 25,
                     std::vector<std::pair<std::string, std::string>> environment = {}) {
  ProgramRun run;
  run.program = built_file("tests/e2e/olvarine_console_probe");
  run.columns = columns;
  run.rows = rows;
  run.environment = std::move(environment);
  return run;
}

// One key to send and the line the probe should write for it: "key", the character code, then the
// scan code. Keys without a character have 0 first and are told apart by the scan code, as in "key
// 0 59" for F1.
struct KeyCase {
  const char* name;
  std::function<void(TerminalHarness&)> send;
  const char* decoded;
};

// This and the three helpers below only build the action; it runs later, when the loop reaches its
// case. The captures are therefore copies, as the parameters are gone by then.
std::function<void(TerminalHarness&)> key(VTermKey k, VTermModifier m = VTERM_MOD_NONE) {
  return [=](TerminalHarness& t) { t.send_key(k, m); };
}
std::function<void(TerminalHarness&)> function(int n, VTermModifier m = VTERM_MOD_NONE) {
  return [=](TerminalHarness& t) { t.send_function_key(n, m); };
}
std::function<void(TerminalHarness&)> character(std::uint32_t c, VTermModifier m = VTERM_MOD_NONE) {
  return [=](TerminalHarness& t) { t.send_character(c, m); };
}
// Sends a sequence exactly as written, for forms that another terminal might use for the same key
// and for ones the console doesn't know.
std::function<void(TerminalHarness&)> bytes(std::string raw) {
  return [=](TerminalHarness& t) { t.send_bytes(raw); };
}

// All cases go to one probe, so each also shows that the case before it left no extra input
// behind. The last two rely on this: the unknown sequence and Alt-Up must give nothing, so that z
// and y take the very next numbers. The e acute becomes 130, its code in code page 437.
TEST(TerminalConsole, KeysArriveAsThePcKeyboardGivesThem) {
  const KeyCase cases[] = {
      {"a", character('a'), "key 97 0"},
      {"Enter", key(VTERM_KEY_ENTER), "key 13 0"},
      {"Tab", key(VTERM_KEY_TAB), "key 9 0"},
      {"Backspace", key(VTERM_KEY_BACKSPACE), "key 8 0"},
      {"Esc", key(VTERM_KEY_ESCAPE), "key 27 0"},
      {"Ctrl-A", character('a', VTERM_MOD_CTRL), "key 1 0"},
      {"e acute", character(0xE9), "key 130 0"},
      {"F1", function(1), "key 0 59"},
      {"F10", function(10), "key 0 68"},
      {"F12", function(12), "key 0 134"},
      {"Shift-F1", function(1, VTERM_MOD_SHIFT), "key 0 84"},
      {"Ctrl-F10", function(10, VTERM_MOD_CTRL), "key 0 103"},
      {"Alt-F2", function(2, VTERM_MOD_ALT), "key 0 105"},
      {"Home", key(VTERM_KEY_HOME), "key 0 71"},
      {"Up", key(VTERM_KEY_UP), "key 0 72"},
      {"PgUp", key(VTERM_KEY_PAGEUP), "key 0 73"},
      {"Left", key(VTERM_KEY_LEFT), "key 0 75"},
      {"Right", key(VTERM_KEY_RIGHT), "key 0 77"},
      {"End", key(VTERM_KEY_END), "key 0 79"},
      {"Down", key(VTERM_KEY_DOWN), "key 0 80"},
      {"PgDn", key(VTERM_KEY_PAGEDOWN), "key 0 81"},
      {"Ins", key(VTERM_KEY_INS), "key 0 82"},
      {"Del", key(VTERM_KEY_DEL), "key 0 83"},
      {"Shift-Tab", key(VTERM_KEY_TAB, VTERM_MOD_SHIFT), "key 0 15"},
      {"Ctrl-Left", key(VTERM_KEY_LEFT, VTERM_MOD_CTRL), "key 0 115"},
      {"Ctrl-Right", key(VTERM_KEY_RIGHT, VTERM_MOD_CTRL), "key 0 116"},
      {"Ctrl-End", key(VTERM_KEY_END, VTERM_MOD_CTRL), "key 0 117"},
      {"Ctrl-PgDn", key(VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL), "key 0 118"},
      {"Ctrl-Home", key(VTERM_KEY_HOME, VTERM_MOD_CTRL), "key 0 119"},
      {"Ctrl-PgUp", key(VTERM_KEY_PAGEUP, VTERM_MOD_CTRL), "key 0 132"},
      {"Alt-X", character('x', VTERM_MOD_ALT), "key 0 45"},
      {"Alt-1", character('1', VTERM_MOD_ALT), "key 0 120"},
      {"Home as ESC [ 1 ~", bytes("\033[1~"), "key 0 71"},
      {"End as ESC [ 4 ~", bytes("\033[4~"), "key 0 79"},
      {"Home as ESC [ H", bytes("\033[H"), "key 0 71"},
      {"End as ESC O F", bytes("\033OF"), "key 0 79"},
      {"an unknown sequence, then z", bytes("\033[99;9zz"), "key 122 0"},
      {"Alt-Up, then y", bytes("\033[1;3Ay"), "key 121 0"},
  };
  Probe probe(probe_run());
  ASSERT_TRUE(probe.started());
  int number = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(probe.terminal);
    // A lost or extra input shifts every later number, so going on would only repeat the same
    // failure.
    if (!probe.wait_for_input(++number, c.decoded)) return;
  }
}

TEST(TerminalConsole, MouseReportsBecomeScreenCellsOfTheCentredScreen) {
  Probe probe(probe_run(100, 30));  // the screen starts at terminal column 11, row 3
  ASSERT_TRUE(probe.started());
  ASSERT_EQ(probe.row(4), "colour yes mouse yes" + std::string(80 - 20, ' '));
  // A terminal reports the mouse only once the program has asked for it, so events sent before
  // this mode is on would be lost.
  ASSERT_TRUE(probe.terminal.wait_until(
      [&] { return probe.terminal.mouse_mode() == VTERM_PROP_MOUSE_MOVE; }));
  // All at once, as a quick click arrives: nothing may be merged or lost.
  probe.terminal.mouse_move(15, 7);
  probe.terminal.mouse_button(1, true);
  probe.terminal.mouse_button(1, false);
  probe.terminal.mouse_move(90, 27);
  probe.terminal.mouse_button(3, true);
  probe.terminal.mouse_button(3, false);
  probe.terminal.mouse_button(4, true);
  probe.terminal.mouse_button(5, true);
  probe.terminal.mouse_move(2, 1);
  // Each position is the terminal's less the margins: 15, 7 becomes 5, 5, and 90, 27 becomes 80,
  // 25. A position in the margin isn't clamped: 2, 1 gives -8, -1. Buttons 4 and 5 are only
  // pressed, and each press is one input.
  const char* expected[] = {"mouse 0 5 5",   "mouse 1 5 5",   "mouse 2 5 5",
                            "mouse 0 80 25", "mouse 3 80 25", "mouse 4 80 25",
                            "mouse 5 80 25", "mouse 6 80 25", "mouse 0 -8 -1"};
  int number = 0;
  for (const char* description : expected) {
    if (!probe.wait_for_input(++number, description)) return;
  }
}

TEST(TerminalConsole, ColoursAndGlyphsFollowTheAttributes) {
  Probe probe(probe_run());
  ASSERT_TRUE(probe.started());
  EXPECT_EQ(probe.row(1).substr(0, 16), "0123456789ABCDEF");
  // The PC attribute has blue in its lowest bit and red in its third, while terminal colours have
  // them the other way round. Blue 1 is thus 4, cyan 3 is 6, and the bright colours keep their 8,
  // so 9 is 12.
  const int curses_colour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    CellColours cell = probe.terminal.colours(colour + 1, 1);
    EXPECT_EQ(cell.foreground, curses_colour[colour]) << colour;
    EXPECT_EQ(cell.background, 0) << colour;
  }
  // Eight glyphs of three UTF-8 bytes each make the 24 bytes compared.
  EXPECT_EQ(probe.row(2).substr(0, 24), "\u2554\u2550\u2557\u2591\u2593\u2588\u2502\u263A");
  // Attribute 0x1F is foreground 15 on background 1, and blue is 4 to the terminal.
  EXPECT_EQ(probe.terminal.colours(1, 2).foreground, 15);
  EXPECT_EQ(probe.terminal.colours(1, 2).background, 4);
  EXPECT_EQ(probe.terminal.colours(1, 3).foreground, 0);
  EXPECT_EQ(probe.terminal.colours(1, 3).background, 7);
  EXPECT_EQ(probe.terminal.colours(80, 25).background, 0);  // blank cells are black too
}

// The terminal type is one without colours, so the attributes can only show as reverse, bold or
// blank.
TEST(TerminalConsole, WithoutColoursLightBackgroundsAreReverseVideo) {
  Probe probe(probe_run(80, 25, {{"TERM", "xterm-mono"}}));
  ASSERT_TRUE(probe.started());
  EXPECT_EQ(probe.row(4).substr(0, 19), "colour no mouse yes");
  EXPECT_TRUE(probe.terminal.colours(1, 3).reverse);   // black on light grey
  EXPECT_FALSE(probe.terminal.colours(1, 4).reverse);  // light grey on black
  EXPECT_TRUE(probe.terminal.colours(10, 1).bold);     // bright blue
  EXPECT_EQ(probe.row(1).substr(0, 1), " ");           // black on black shows nothing
}

TEST(TerminalConsole, OutsideAUtf8LocaleLinesAreDrawnWithTheTerminalsLineCharacters) {
  Probe probe(probe_run(80, 25, {{"LC_ALL", "C"}}));
  ASSERT_TRUE(probe.started());
  // The double lines fall back to single ones; a smiley has no stand-in.
  const char* expected[] = {"\u250C", "\u2500", "\u2510", "\u2592", "\u2592", "\u2502", "?"};
  // Column 6, the full block, is left out of the comparison.
  const int columns[] = {1, 2, 3, 4, 5, 7, 8};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(probe.terminal.character(columns[i], 2), expected[i]) << "column " << columns[i];
  }
}

TEST(TerminalConsole, CursorShapesAndTheTerminalGivenBack) {
  Probe probe(probe_run(82, 25));
  ASSERT_TRUE(probe.started());
  CursorState cursor = probe.terminal.cursor();
  // 82 columns leave a margin of one, so the probe's column 5 is the terminal's column 6.
  EXPECT_EQ(cursor.column, 1 + 5);
  EXPECT_EQ(cursor.row, 3);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
  probe.terminal.send_character('c');
  ASSERT_TRUE(probe.wait_for_input(1, "key 99 0"));
  // The cursor is polled even after the input's text has appeared, since its change may reach the
  // terminal after the text.
  EXPECT_TRUE(probe.terminal.wait_until(
      [&] { return probe.terminal.cursor().shape == VTERM_PROP_CURSORSHAPE_BLOCK; }));
  probe.terminal.send_character('c');
  ASSERT_TRUE(probe.wait_for_input(2, "key 99 0"));
  EXPECT_TRUE(probe.terminal.wait_until([&] { return !probe.terminal.cursor().visible; }));
  probe.terminal.send_character('c');
  ASSERT_TRUE(probe.wait_for_input(3, "key 99 0"));
  EXPECT_TRUE(probe.terminal.wait_until([&] {
    CursorState now = probe.terminal.cursor();
    return now.visible && now.shape == VTERM_PROP_CURSORSHAPE_UNDERLINE;
  }));
  // The probe leaves its loop on 'q' without presenting again, so input 4 never appears and the
  // test waits for the exit instead.
  probe.terminal.send_character('q');
  std::optional<ExitStatus> status = probe.terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(probe.terminal.alternate_screen());
  EXPECT_TRUE(probe.terminal.cursor().visible);
  EXPECT_EQ(probe.terminal.cursor().shape, VTERM_PROP_CURSORSHAPE_BLOCK);  // the terminal's own
  EXPECT_EQ(probe.terminal.mouse_mode(), VTERM_PROP_MOUSE_NONE);
}

// The 's' starts a sleep of 1.5 s, and 'a', 'b' and the resize are sent without waiting for it to
// end. The resize must not count as an input, since the three keys are expected as numbers 1 to 3.
TEST(TerminalConsole, KeysDuringASleepStayQueuedAndAResizeIsRepainted) {
  Probe probe(probe_run());
  ASSERT_TRUE(probe.started());
  probe.terminal.send_text("sab");
  probe.terminal.resize(90, 27);
  ASSERT_TRUE(probe.terminal.wait_until([&] {
    // 90 by 27 centres the screen behind five columns and one row, so row 1 of the probe is now
    // the terminal's row 2. The probe's margins are still those of the old size, so the terminal
    // is read directly here.
    return probe.terminal.row_text(2).substr(5, 16) == "0123456789ABCDEF";
  })) << probe.terminal.screen_dump();
  ASSERT_TRUE(probe.terminal.wait_for_row_text(1 + 24, "slept")) << probe.terminal.screen_dump();
  // From here row() must look where the resized terminal shows the screen.
  probe.left = 5;
  probe.top = 1;
  EXPECT_TRUE(probe.wait_for_input(1, "key 115 0"));
  EXPECT_TRUE(probe.wait_for_input(2, "key 97 0"));
  EXPECT_TRUE(probe.wait_for_input(3, "key 98 0"));
}

}  // namespace
}  // namespace olvarine::testing
