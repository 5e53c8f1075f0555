// Play in the reader mode: after each key the focus on the cursor cell and the sentence that says
// what the key did, and the readings of F3, F4 and F8.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "board/board_speech.h"
#include "files/play_file.h"
#include "files/play_record.h"
#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "play/play_loop.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;
using namespace screen;  // key codes

struct Heard {
  std::string sentence;
  int column, row;
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out) {
  *out << "\"" << heard.sentence << "\" at (" << heard.column << ", " << heard.row << ")";
}

// Keeps what the reader mode had said, and where its focus stood, whenever the program waited:
// for a key or through a pause.
class ListeningConsole : public platform::ScriptedConsole {
 public:
  std::optional<platform::Input> next_input(platform::Millis wait) override {
    listen();
    return ScriptedConsole::next_input(wait);
  }
  void sleep(platform::Millis duration) override {
    listen();
    ScriptedConsole::sleep(duration);
  }
  const screen::Screen* screen = nullptr;
  std::vector<Heard> heard;

 private:
  void listen() {
    if (screen == nullptr) return;
    const Heard now{screen->reader.sentence, screen->reader.focus_column, screen->reader.focus_row};
    if (heard.empty() || !(heard.back() == now)) heard.push_back(now);
  }
};

void write_play_file(const std::string& name, const files::PlayRecord& puzzle) {
  files::PlayRecord header;
  header.description = "Ann Example";
  std::ofstream out(name, std::ios::binary);
  for (const files::PlayRecord& record : {header, puzzle}) {
    const files::PlayRecordBytes bytes = files::encode_play_record(record);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// "HI / O" over two columns; the letters left over spell YES. Column 1 holds O, Y, H from letter
// row 1 down, column 2 E, I, S. Column 1 stands at screen column 39, column 2 at 41; quotation
// rows 1..3 on screen rows 5, 7, 9, letter rows 1..3 on 11, 13, 15.
files::PlayRecord greeting_board() {
  return testing::make_board({"HI", "O ", "  "}, {"OE", "YI", "HS"}, "Greeting");
}

class ReaderPlayTest : public ::testing::Test {
 protected:
  ReaderPlayTest() : here(directory.path()) {
    console.screen = &program.screen;
    program.screen.reader.on = true;
  }
  void start(const files::PlayRecord& record) {
    state.record = record;
    start_play(program, state);
  }
  Heard heard() const {
    return {program.screen.reader.sentence, program.screen.reader.focus_column,
            program.screen.reader.focus_row};
  }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory here;
  olvarine::testing::TemporaryDirectory data_home;
  olvarine::testing::EnvironmentSetting data_home_setting{"XDG_DATA_HOME", data_home.path()};
  ListeningConsole console;
  program::Program program{console, {}};
  PlayState state;
};

struct Step {
  std::uint8_t key;
  Heard heard;
};

TEST_F(ReaderPlayTest, AWalkThroughAPuzzleSaysEveryKeyWithTheFocusOnTheCursor) {
  write_play_file("GREET.OLP", greeting_board());
  program.play_file.open_for_play("GREET");
  state.puzzle_number = 1;
  start(greeting_board());
  EXPECT_EQ(heard(), (Heard{"Greeting. F1 for help. Column 1: O. Left in column: O Y H.", 39, 11}));
  const std::vector<Step> walk = {
      {kF5, {"Train on.", 39, 11}},
      {kSpace, {"Carrying O.", 39, 11}},
      {kUp, {"Row 3, column 1, gap.", 39, 9}},
      {kUp, {"Row 2, column 1, blank. Word _.", 39, 7}},
      {kUp, {"Row 1, column 1, blank. Word _ _.", 39, 5}},
      {kSpace, {"Train: not this letter. Carrying O.", 39, 5}},
      {kDown, {"Row 2, column 1, blank. Word _.", 39, 7}},
      {kEnter, {"Placed O. Word O. Hand empty.", 39, 7}},
      {kF5, {"Train off.", 39, 7}},
      {kF6, {"Cheat: H in row 1, column 1. Word H _.", 39, 7}},
      {kF9, {"Position saved.", 39, 7}},
      {kF1, {"Row 2, column 1, O. Word O.", 39, 7}},
      {kRight, {"Row 2, column 2, gap.", 41, 7}},
      {kDown, {"Row 3, column 2, gap.", 41, 9}},
      {kDown, {"Column 2: E. Left in column: E I S.", 41, 11}},
      {kDown, {"Column 2: I. Left in column: E I S.", 41, 13}},
      {kSpace, {"Carrying I.", 41, 13}},
      {kF3, {"Letter row 2, column 2: blank. Left in column: E S. Carrying I.", 41, 13}},
      {kF8, {"Column 1: Y. Column 2: E S.", 41, 13}},
      {kUp, {"Column 2: E. Left in column: E S.", 41, 11}},
      {kUp, {"Row 3, column 2, gap.", 41, 9}},
      {kUp, {"Row 2, column 2, gap.", 41, 7}},
      {kUp, {"Row 1, column 2, blank. Word H _.", 41, 5}},
      {kF4, {"Row 1: H blank.", 41, 5}},
      {kLeftButton, {"Placed I. Quotation complete. The letters left over spell YES.", 41, 5}},
      {'x', {"Row 1, column 2, I. Word H I.", 41, 5}},
      {kF2, {"Start position again. Column 1: O. Left in column: O Y H.", 39, 11}},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(::testing::Message() << "key " << int(step.key) << ": " << step.heard.sentence);
    // A key that closes the help window once it shows.
    if (step.key == kF1) Script().at(console.now() + 50).type("x").play(console);
    EXPECT_FALSE(act_on_key(program, state, step.key));
    EXPECT_EQ(heard(), step.heard);
  }
  // The help window said its keys, the focus on its first line, while it waited.
  EXPECT_NE(std::find(console.heard.begin(), console.heard.end(),
                      Heard{"Help: F3 the line in full, F4 the row, F8 the columns. Any key to go "
                            "on.",
                            11, 7}),
            console.heard.end());
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  const std::vector<std::string> help = platform::screen_lines(console.screens_at_input()[0]);
  EXPECT_NE(help[15].find(" F3 says the spoken line again in full."), std::string::npos);
  EXPECT_NE(help[17].find(" A long reading comes in parts: press the key again."),
            std::string::npos);
  EXPECT_TRUE(act_on_key(program, state, kEsc));
}

TEST_F(ReaderPlayTest, TheHelpWaitsForAKeyInTheModeAndClosesAfter20sWithoutIt) {
  struct HelpCase {
    bool reader;
    platform::Millis closed_after;
  };
  for (const HelpCase& c : {HelpCase{true, 45000}, HelpCase{false, 19900}}) {
    SCOPED_TRACE(c.reader ? "in the mode" : "without the mode");
    program.screen.reader.on = c.reader;
    start(greeting_board());
    const platform::Millis opened = console.now();
    Script().at(opened + 45000).type("x").play(console);
    act_on_key(program, state, kF1);
    EXPECT_EQ(console.now() - opened, c.closed_after);
    screen::flush_keyboard(program.screen);
  }
}

TEST_F(ReaderPlayTest, F9SaysWhetherAndWhereThePositionWasSaved) {
  start(greeting_board());
  act_on_key(program, state, kF9);
  EXPECT_EQ(heard(), (Heard{"Position not saved: no file is open.", 39, 11}));

  write_play_file("GREET.OLP", greeting_board());
  files::OpenFault read_only;  // as for a file the player may only read
  program.play_file.file().inject_open_fault(&read_only);
  program.play_file.open_for_play("GREET");
  ASSERT_FALSE(program.play_file.writable());
  state.puzzle_number = 1;
  Script().type("x").play(console);  // the first time, a box says where
  act_on_key(program, state, kF9);
  EXPECT_EQ(heard(), (Heard{"Position saved in your own folder: this file is read-only.", 39, 11}));
  EXPECT_FALSE(std::filesystem::is_empty(data_home.path()));
}

TEST_F(ReaderPlayTest, AutoModeSaysEachWordAsTheFocusFollowsItsLetters) {
  start(greeting_board());
  console.heard.clear();
  act_on_key(program, state, kF7);
  const std::string o = "Auto mode: row 2, column 1, O.";
  const std::string hi = "Auto mode: row 1, column 1, HI.";
  const std::vector<Heard> expected = {
      {"Greeting. F1 for help. Column 1: O. Left in column: O Y H.", 39, 11},  // the start
      {o, 39, 7},   // O lights up, then goes in
      {hi, 39, 5},  // H lights up
      {hi, 41, 5},  // I lights up
      {hi, 39, 5},  // the pause before the letters go in; H goes in
      {hi, 41, 5},  // I goes in
      {hi, 39, 5},  // the pause after the word
  };
  EXPECT_EQ(console.heard, expected);
  EXPECT_EQ(heard(), (Heard{"Auto mode done. Quotation complete. The letters left over spell "
                            "YES.",
                            39, 11}));
}

TEST_F(ReaderPlayTest, AutoModeStoppedByAKeySaysWhereTheCursorStands) {
  start(greeting_board());
  Script().at(500).type("x").play(console);  // while the first word lights up
  act_on_key(program, state, kF7);
  EXPECT_EQ(heard(), (Heard{"Auto mode stopped. Column 1: blank. Left in column: Y H.", 39, 11}));
}

// A board as wide as the screen allows, so that its readings are longer than the line.
files::PlayRecord wide_board() {
  const std::string quotation(files::kBoardColumns, 'E');
  const std::string letters(files::kBoardColumns, 'E');
  return testing::make_board({quotation, quotation, quotation}, {letters, letters, letters});
}

TEST_F(ReaderPlayTest, ALongReadingGoesOnWithItsKeyAndAnotherKeyEndsIt) {
  start(wide_board());
  std::vector<std::string> parts;
  for (int i = 0; i < 20; ++i) {
    act_on_key(program, state, kF8);
    parts.push_back(program.screen.reader.sentence);
    EXPECT_LE(parts.back().size(), board::kSpokenLineWidth);
    if (!parts.back().ends_with(" F8 for more")) break;
  }
  ASSERT_GT(parts.size(), 2u);
  ASSERT_FALSE(parts.back().ends_with(" F8 for more"));
  EXPECT_NE(parts[1], parts[0]);
  // After the last part the reading starts again, and so it does after another key.
  act_on_key(program, state, kF8);
  EXPECT_EQ(program.screen.reader.sentence, parts[0]);
  act_on_key(program, state, kF8);
  EXPECT_EQ(program.screen.reader.sentence, parts[1]);
  act_on_key(program, state, kRight);
  act_on_key(program, state, kF8);
  EXPECT_EQ(program.screen.reader.sentence, parts[0]);
  // A move's line too long for the row goes on with F3; after it, F3 says the line in full.
  act_on_key(program, state, kUp);
  act_on_key(program, state, kUp);
  const std::string move = program.screen.reader.sentence;
  ASSERT_TRUE(move.ends_with(" F3 for more")) << move;
  EXPECT_TRUE(move.starts_with("Row 2, column 2, blank. Word _ _ _")) << move;
  act_on_key(program, state, kF3);
  EXPECT_EQ(program.screen.reader.sentence.find("Row 2"), std::string::npos);
  EXPECT_TRUE(program.screen.reader.sentence.ends_with("_ _.")) << program.screen.reader.sentence;
  std::string full;
  for (int i = 0; i < 5; ++i) {
    act_on_key(program, state, kF3);
    full += program.screen.reader.sentence + "|";
    if (!program.screen.reader.sentence.ends_with(" F3 for more")) break;
  }
  EXPECT_TRUE(full.starts_with(move + "|")) << full;
  EXPECT_TRUE(full.ends_with("Left in column: E E E. Hand empty.|")) << full;
}

TEST_F(ReaderPlayTest, WithoutTheModeNothingIsSaidAndNoFocusIsSet) {
  program.screen.reader.on = false;
  start(greeting_board());
  for (std::uint8_t key : {kSpace, kUp, kF3, kF4, kF8, kF6, kF5}) act_on_key(program, state, key);
  EXPECT_EQ(heard(), (Heard{"", 0, 0}));
}

}  // namespace
}  // namespace olvarine::play
