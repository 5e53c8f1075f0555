/*
 * Drives enter_puzzle with scripted keys through its chain of steps: quotation, description,
 * phrase, completion line and check screen. A test builds its script first and notes with next()
 * the index of an input whose screen it wants to see; after the run that index finds the screen as
 * it stood while the input was awaited. The outcome, the returned draft and these captured screens
 * are then compared with what the steps should leave. The draft given to enter_puzzle is the
 * starting point, so the same chain covers new puzzles, stored ones and damaged records.
 */
#include "editor/puzzle_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/record_conversion.h"
#include "files/source_record.h"
#include "layout/start_index_generator.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::editor {
namespace {

using platform::MouseAction;
using testing::Script;

// The three-row quotation of the tests, as typed, and its layout.
constexpr std::string_view kAuthorName = "Ann Example";

// Rows are padded with blanks to the common width, 15 here and 19 for the four-row quotation
// below. The blanks count: 45 cells less 30 letters leave 15, the number of letters the phrase
// must have.
const std::vector<std::string> kToBeOrNotToBe = {"TO BE OR NOT   ", "  TO BE THAT   ",
                                                 "IS THE QUESTION"};
const std::vector<std::string> kQuickFox = {"THE QUICK BROWN FOX", "JUMPS OVER THE LAZY",
                                            "DOG AND THEN RUNS  ", "    AWAY INTO WOODS"};

std::vector<std::string> layout_rows_of(const files::SourceRecord& record) {
  std::vector<std::string> rows;
  // The second limit keeps the loop to four rows whatever row_count holds, and a row_count of zero
  // gives an empty list.
  for (int r = 0; r < record.row_count && r < 4; ++r) {
    rows.push_back(record.layout_rows[static_cast<std::size_t>(r)].str());
  }
  return rows;
}

class PuzzleEntryTest : public ::testing::Test {
 protected:
  // Runs enter puzzle on the script from the draft; nothing when the script ran out before it
  // returned. What it returned is kept in entered.
  std::optional<EntryOutcome> run(const Script& script) {
    script.play(console);
    try {
      entered = enter_puzzle(program, kAuthorName, draft);
      return entered.outcome;
    } catch (const platform::ScriptExhausted&) {
      // The exception leaves entered as it was, so a test that stops in the middle of a step looks
      // at the screen and not at the draft.
      return std::nullopt;
    }
  }

  const platform::ScreenCells& screen_at(std::size_t input) const {
    return console.screens_at_input().at(input);
  }
  // Characters of row y from column x on, as code page 437 bytes, on the screen awaiting an input.
  std::string text_at(std::size_t input, int x, int y, std::size_t length) const {
    std::string row;
    // Cells lie row by row, 80 to a row, while x and y count from 1: column 28 of row 12 is cell
    // 11 * 80 + 27 = 907.
    for (int column = 1; column <= 80; ++column) {
      row += static_cast<char>(
          screen_at(input)[static_cast<std::size_t>((y - 1) * 80 + column - 1)].character);
    }
    return row.substr(static_cast<std::size_t>(x - 1), length);
  }
  // Reads the program's screen as it is now, after the run; text_at reads a captured one.
  std::string text(int x, int y, std::size_t length) const {
    return program.screen.row_text(y).substr(static_cast<std::size_t>(x - 1), length);
  }
  // The high digit of an attribute is the background and the low digit the text colour: 0x1E is
  // yellow (14) on blue (1), and 0x11 hides the text by giving both the same colour.
  std::uint8_t attribute(int x, int y) const { return testing::attribute_at(program.screen, x, y); }

  std::uint8_t attribute_at(std::size_t input, int x, int y) const {
    return testing::cell_of(screen_at(input), x, y).attribute;
  }

  std::vector<std::string> layout_rows() const { return layout_rows_of(entered.draft); }

  platform::ScriptedConsole console;
  // Built from console, which therefore has to be declared first.
  program::Program program{console, {}};
  files::SourceRecord draft;  // what the entry steps start from
  EnteredPuzzle entered;      // what they returned
};

// The author types the three-row quotation in lower case on two lines and accepts it with F10.
Script& quotation_in_lower_case(Script& script) {
  // The keys are added to the caller's script and the same script is returned, so a caller can go
  // on chaining or keep using its own variable.
  return script.type("to be or not to be").enter().type("that is the question").f10();
}

TEST_F(PuzzleEntryTest, TheQuotationStepShowsItsTextsAndBothFields) {
  Script script;
  script.type("to be or not to be").enter().type("that is the question");
  // Without F10 the step is still waiting when the keys run out, which leaves its screen in place
  // for the checks below.
  EXPECT_FALSE(run(script));
  EXPECT_TRUE(testing::screen_matches_golden(program.screen, "entry_quotation.txt"));
  EXPECT_EQ(attribute(31, 1), 0x1F);  // title
  EXPECT_EQ(attribute(18, 6), 0x1E);  // texts yellow on blue
  EXPECT_EQ(attribute(6, 10), 0x1E);
  EXPECT_EQ(attribute(18, 10), 0x1E);
  for (int x : {19, 68}) {
    EXPECT_EQ(attribute(x, 10), 0x30) << x;  // fields black on cyan
    EXPECT_EQ(attribute(x, 12), 0x30) << x;
  }
  EXPECT_EQ(attribute(69, 10), 0x1E);
  for (int x : {1, 40, 80}) {
    EXPECT_EQ(attribute(x, 24), 0x30) << x;  // the key lines are full-width cyan bars
    EXPECT_EQ(attribute(x, 25), 0x30) << x;
  }
  // The field starts at column 19 and twenty characters were typed, so the cursor stands at 19 +
  // 20 = 39.
  EXPECT_EQ(program.screen.cursor.column, 39);
  EXPECT_EQ(program.screen.cursor.row, 12);
}

TEST_F(PuzzleEntryTest, AShortQuotationGetsTheFitCodeMessageUntilAKeyIsPressed) {
  Script script;
  script.type("TO BE OR NOT TO BE").f10();
  script.mouse(MouseAction::kMove, 40, 13).mouse(MouseAction::kMove, 40, 18);
  script.mouse(MouseAction::kLeftDown, 40, 18).mouse(MouseAction::kLeftUp, 40, 18);
  // The index belongs to the x that follows the four mouse events. Had one of them ended the
  // message, the screen captured here would show the band already blanked.
  const std::size_t message = script.next();  // the mouse does not dismiss the message
  script.key('x').esc();
  EXPECT_EQ(run(script), EntryOutcome::kAbandoned);
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(message), "entry_quotation_too_short.txt"));
  for (int x : {3, 40, 78}) {
    EXPECT_EQ(attribute_at(message, x, 21), 0x4E) << x;
    EXPECT_EQ(attribute_at(message, x, 22), 0x4E) << x;
  }
  // The message band covers columns 3 to 78; the columns beside it keep the colours of the step.
  EXPECT_EQ(attribute_at(message, 2, 21), 0x1E);
  EXPECT_EQ(attribute_at(message, 79, 22), 0x1E);
  // An abandoned entry still hands back the text typed so far.
  EXPECT_EQ(entered.draft.quotation_line_1.str(), "TO BE OR NOT TO BE");
}

TEST_F(PuzzleEntryTest, AfterTheMessageTheSameLinesAreEditedAgainFromLineOne) {
  Script script;
  script.type("TO BE OR NOT").enter().type("TO BE").f10().key('x');
  EXPECT_FALSE(run(script));
  for (int x : {3, 78}) {
    EXPECT_EQ(attribute(x, 21), 0x11) << x;  // blanked blue on blue
    EXPECT_EQ(attribute(x, 22), 0x11) << x;
  }
  // Both fields are 50 characters wide, so 12 typed characters are followed by 38 blanks.
  EXPECT_EQ(text(19, 10, 50), std::string("TO BE OR NOT") + std::string(38, ' '));
  EXPECT_EQ(text(19, 12, 50), std::string("TO BE") + std::string(45, ' '));
  EXPECT_EQ(program.screen.cursor.column, 19);
  EXPECT_EQ(program.screen.cursor.row, 10);
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(PuzzleEntryTest, AKeyTypedAheadDoesNotDismissTheMessage) {
  // F10 and a second key arrive together: the second is flushed before the message waits.
  Script().type("ABC").f10().after(0).key('x').play(console);
  // Running out of keys is the proof: had the x been kept, it would have dismissed the message,
  // and the band checked below would be blanked.
  EXPECT_THROW(enter_puzzle(program, kAuthorName, draft), platform::ScriptExhausted);
  EXPECT_EQ(attribute(40, 21), 0x4E);
}

TEST_F(PuzzleEntryTest, TheOtherFitCodesNameEscAsTheWayOut) {
  const struct {
    const char* line_1;
    const char* message;
  } cases[] = {
      {"A B C D E F G H IJ K L M NO P QR S T U V W X YZ",
       "The Acrostic has too many spaces. Try again or press Esc"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI",
       "The Acrostic will not line up correctly. Try again or press Esc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line_1);
    // A new console and program for each case keep the inputs and the screen of one case out of
    // the next.
    platform::ScriptedConsole fresh_console;
    program::Program fresh{fresh_console, {}};
    Script().type(c.line_1).f10().play(fresh_console);
    EXPECT_THROW(enter_puzzle(fresh, kAuthorName, {}), platform::ScriptExhausted);
    std::string expected = c.message;
    // The message is centred in 76 columns, and an odd blank goes to the right: 56 characters get
    // 10 on both sides, while 63 get 6 before and 7 after.
    std::size_t before = (76 - expected.size()) / 2;
    EXPECT_EQ(
        fresh.screen.row_text(21).substr(2, 76),
        std::string(before, ' ') + expected + std::string(76 - before - expected.size(), ' '));
  }
}

TEST_F(PuzzleEntryTest, AThreeRowPuzzleFromQuotationToSave) {
  Script script;
  quotation_in_lower_case(script);
  script.type("Hamlet ponders").f10();
  // Taken before the x is queued, so it marks the screen that waits for that x. The other indexes
  // in this test are taken the same way.
  const std::size_t press_any_key = script.next();
  script.key('x');
  const std::size_t first_phrase_key = script.next();
  script.type("PRINCE");
  const std::size_t after_prince = script.next();
  script.type(" OF DENMARK").enter();
  const std::size_t first_completion_key = script.next();
  script.type("name the speaker.").f10();
  const std::size_t on_the_check_screen = script.next();
  script.enter();
  EXPECT_EQ(run(script), EntryOutcome::kSaved);
  EXPECT_EQ(console.pending_inputs(), 0u);

  // The screen between: the laid-out quotation with its letters, waiting for a key.
  EXPECT_EQ(text_at(press_any_key, 28, 12, 25), "Press any key to continue");
  // The bytes are a double bar, letters between single bars, and a solid block for the blank
  // between TO and BE. The literal is split because B is a hexadecimal digit: written in one
  // piece, the last escape would swallow the letter.
  EXPECT_EQ(text_at(press_any_key, 25, 5, 9),
            "\xBAT\xB3O\xB3\xDB\xB3"
            "B\xB3");
  EXPECT_EQ(text_at(press_any_key, 33, 3, 14), "Hamlet ponders");
  // Then the empty grid and the phrase field with its counter from the start.
  EXPECT_EQ(text_at(first_phrase_key, 20, 14, 17), "Letters left = 15");
  EXPECT_TRUE(
      testing::screen_matches_golden(screen_at(after_prince), "entry_phrase_three_rows.txt"));
  // The completion step, R = 3.
  EXPECT_EQ(text_at(first_completion_key, 6, 17, 72),
            "Now complete the sentence to help the player recognize the above phrase.");
  EXPECT_EQ(text_at(first_completion_key, 12, 19, 58),
            "Complete the Acrostic by choosing letters from the columns");
  EXPECT_EQ(text_at(first_completion_key, 12, 20, 58),
            "directly underneath. The letters which are left over will ");
  EXPECT_EQ(testing::cell_of(screen_at(first_completion_key), 12, 19).attribute, 0x1F);
  EXPECT_EQ(testing::cell_of(screen_at(first_completion_key), 12, 20).attribute, 0x1F);

  // The check screen.
  layout::StartIndexGenerator fresh_generator;
  // The golden screen depends on the first number a new generator gives. Asserting it first stops
  // the test with a clear reason if the generator changes, instead of a puzzling screen
  // difference.
  ASSERT_EQ(fresh_generator.next_start_index(6), 6) << "the golden check screen starts at entry 6";
  EXPECT_TRUE(
      testing::screen_matches_golden(screen_at(on_the_check_screen), "entry_check_three_rows.txt"));
  // Saving leaves the check screen as it was, so the final screen matches the same golden file.
  EXPECT_TRUE(testing::screen_matches_golden(program.screen, "entry_check_three_rows.txt"));

  // The record: quotation and layout in upper case, description and completion as typed.
  const files::SourceRecord& record = entered.draft;
  EXPECT_EQ(record.quotation_line_1.str(), "TO BE OR NOT TO BE");
  EXPECT_EQ(record.quotation_line_2.str(), "THAT IS THE QUESTION");
  EXPECT_EQ(layout_rows(), kToBeOrNotToBe);
  EXPECT_EQ(record.column_count, 15);
  EXPECT_EQ(record.description.str(), "Hamlet ponders");
  EXPECT_EQ(record.completion_line.str(), "name the speaker.");
  // The finished record holds the phrase without its blanks, and phrase_length counts the letters
  // alone.
  EXPECT_EQ(record.phrase.str(), "PRINCEOFDENMARK");
  EXPECT_EQ(record.phrase_length, 15);
  const files::PlayRecord play = files::play_record_of(record);
  EXPECT_EQ(play.description.str(), "Hamlet ponders");
  EXPECT_EQ(play.completion_line.str(), "name the speaker.");
  EXPECT_EQ(play.board, record.board);
}

TEST_F(PuzzleEntryTest, AFourRowPuzzlePlacesThePhraseAndCompletionLower) {
  Script script;
  script.type("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND").enter();
  script.type("THEN RUNS AWAY INTO WOODS").f10().type("A fox in a hurry").f10().key('x');
  const std::size_t first_phrase_key = script.next();
  // The four rows of 19 cells hold 59 letters, which leaves 76 - 59 = 17 blanks, and this phrase
  // has 5 + 5 + 3 + 4 = 17 letters.
  script.type("QUICK FOXES RUN AWAY").enter();
  const std::size_t first_completion_key = script.next();
  script.type("tell what it did.").f10();
  script.key('a');  // Abandon
  EXPECT_EQ(run(script), EntryOutcome::kAbandoned);
  EXPECT_EQ(layout_rows(), kQuickFox);
  EXPECT_TRUE(
      testing::screen_matches_golden(screen_at(first_phrase_key), "entry_phrase_four_rows.txt"));
  EXPECT_EQ(text_at(first_completion_key, 6, 19, 12), "Now complete");
  EXPECT_EQ(text_at(first_completion_key, 12, 20, 8), "Complete");
  EXPECT_EQ(text_at(first_completion_key, 12, 21, 8), "directly");
  // One input earlier is the Enter that ended the phrase, so this screen still shows the full
  // phrase field, on row 17 instead of row 15 as with three rows.
  EXPECT_EQ(text_at(first_completion_key - 1, 20, 17, 20), "QUICK FOXES RUN AWAY");
  EXPECT_EQ(entered.draft.completion_line.str(), "tell what it did.");
  EXPECT_EQ(attribute(46, 24), 0x4F);  // Abandon chosen
}

TEST_F(PuzzleEntryTest, EscInAnyStepAndAbandonEndTheChainWithEsc) {
  // The deduced return type is Script and not a reference, so every call hands out its own copy of
  // the local script, and the keys one case adds do not show up in another.
  auto quotation = [] {
    Script s;
    return quotation_in_lower_case(s);
  };
  // The Esc at the end answers the prompt between the description and the phrase, where it counts
  // as any other key and does not abandon.
  auto to_phrase = [&] { return quotation().type("Clue").f10().key(screen::kEsc); };
  auto to_check = [&] { return to_phrase().type("PRINCE OF DENMARK").enter().type("end").f10(); };
  constexpr EntryOutcome kSaved = EntryOutcome::kSaved;
  constexpr EntryOutcome kAbandoned = EntryOutcome::kAbandoned;
  // Each script ends with the key expected to finish the chain. A chain that ended too early would
  // leave inputs pending, and one that went on would throw for lack of keys.
  const struct {
    const char* name;
    Script script;
    EntryOutcome outcome;
  } cases[] = {
      {"Esc on line 1", Script().type("TO BE").esc(), kAbandoned},
      {"Esc on line 2 with text on line 1", Script().type("TO BE").enter().type("OR").esc(),
       kAbandoned},
      {"Esc on line 1 after moving back from line 2", Script().type("TO BE").enter().up().esc(),
       kAbandoned},
      {"Esc on the description", quotation().type("Clue").esc(), kAbandoned},
      {"Esc in the phrase (the first Esc only continues)", to_phrase().type("PRI").esc(),
       kAbandoned},
      {"Esc on the completion line", to_phrase().type("PRINCE OF DENMARK").enter().esc(),
       kAbandoned},
      {"Esc on the check screen does nothing, then Abandon", to_check().esc().right().enter(),
       kAbandoned},
      {"Esc on the check screen does nothing, then Save", to_check().esc().enter(), kSaved},
      {"Save by its letter", to_check().key('s'), kSaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedConsole fresh_console;
    program::Program fresh{fresh_console, {}};
    c.script.play(fresh_console);
    // Once the chain has ended no further key is awaited: a later step would run out of keys.
    EXPECT_EQ(enter_puzzle(fresh, kAuthorName, {}).outcome, c.outcome);
    EXPECT_EQ(fresh_console.pending_inputs(), 0u);
  }
}

TEST_F(PuzzleEntryTest, F10OnLineOneAcceptsBothStoredLines) {
  draft.quotation_line_1 = "TO BE OR NOT TO BE";
  draft.quotation_line_2 = "THAT IS THE QUESTION";
  draft.description = "Hamlet ponders";
  Script script;
  script.f10();
  const std::size_t in_the_description = script.next();
  platform::Cursor cursor;
  // The callback runs after F10 has been handled and before Esc is given, so it sees the cursor
  // while the description is being edited. After the run the cursor would no longer tell where F10
  // had led.
  script.then_run([&] { cursor = program.screen.cursor; }).esc();
  EXPECT_EQ(run(script), EntryOutcome::kAbandoned);
  EXPECT_EQ(layout_rows(), kToBeOrNotToBe);
  // The stored description is offered.
  EXPECT_EQ(text_at(in_the_description, 19, 14, 14), "Hamlet ponders");
  EXPECT_EQ(cursor.row, 14);  // now in the description, line 2 skipped
  EXPECT_EQ(cursor.column, 19);
}

TEST_F(PuzzleEntryTest, TheDescriptionIsAcceptedOnlyWithF10AndNotBlank) {
  Script script;
  quotation_in_lower_case(script);
  script.type("  ").enter().f10();  // Enter starts the field again; F10 on blanks is refused
  const std::size_t message = script.next();
  // Enter after the text starts the field again but keeps Clue, so the F10 that follows can accept
  // it. The next input then belongs to the phrase step.
  script.key('x').type("Clue").enter().f10();
  const std::size_t phrase_prompt = script.next();  // the phrase step's first prompt
  script.key('x').esc();
  EXPECT_EQ(run(script), EntryOutcome::kAbandoned);
  // The message has 65 characters, which leaves 11 of the 76 columns: 5 blanks before it and 6
  // after.
  EXPECT_EQ(text_at(message, 3, 21, 76),
            "     This line is used in the final Acrostic and cannot be left blank.      ");
  EXPECT_EQ(entered.draft.description.str(), "Clue");
  EXPECT_EQ(text_at(phrase_prompt, 28, 12, 25), "Press any key to continue");
}

TEST_F(PuzzleEntryTest, APhraseThatLeavesLettersOverStartsAgainWithTheWholeBudget) {
  Script script;
  quotation_in_lower_case(script);
  script.type("Clue").f10().key('x');
  script.type("PRINCE OF DENMAR").enter();  // fourteen of fifteen letters
  const std::size_t after_enter = script.next();
  script.type("PRINCE").f10();
  const std::size_t after_f10 = script.next();
  // Down ends the phrase just as Enter and F10 do; it goes through because the fifteen letters are
  // now complete.
  script.type("PRINCE OF DENMARK").down();
  script.type("done").f10().enter();
  EXPECT_EQ(run(script), EntryOutcome::kSaved);
  // Both refusals give the same result: the counter is back at 15 and the field is empty, with
  // none of the earlier letters kept.
  for (std::size_t input : {after_enter, after_f10}) {
    EXPECT_EQ(text_at(input, 20, 14, 17), "Letters left = 15") << input;
    EXPECT_EQ(text_at(input, 20, 15, 38), std::string(38, ' ')) << input;
  }
  EXPECT_EQ(entered.draft.phrase.str(), "PRINCEOFDENMARK");
}

TEST_F(PuzzleEntryTest, ThePhraseIsKeptWithSingleBlanksInUpperCase) {
  Script script;
  quotation_in_lower_case(script);
  // The extra blanks cost nothing, since the budget counts letters: these are still fifteen, and
  // Enter accepts them.
  script.type("Clue").f10().key('x').type("prince  of   denmark   ").enter().esc();
  EXPECT_EQ(run(script), EntryOutcome::kAbandoned);
  // Esc comes on the completion line, where the draft still has the blanks between the words. A
  // saved puzzle has them removed, as the other tests show.
  EXPECT_EQ(entered.draft.phrase.str(), "PRINCE OF DENMARK");
}

TEST_F(PuzzleEntryTest, ABlankCompletionLineIsRefusedAndItsRowsDrawnAgain) {
  Script script;
  quotation_in_lower_case(script);
  script.type("Clue").f10().key('x').type("PRINCE OF DENMARK").enter();
  // F10 at once, on the empty field, brings the refusal.
  script.f10();
  const std::size_t message = script.next();
  script.key('x');
  const std::size_t again = script.next();
  script.type("Who?").f10().enter();
  EXPECT_EQ(run(script), EntryOutcome::kSaved);
  EXPECT_EQ(text_at(message, 3, 21, 76),
            "     This line is used in the final Acrostic and cannot be left blank.      ");
  EXPECT_EQ(text_at(again, 12, 19, 8), "Complete");
  EXPECT_EQ(text_at(again, 12, 20, 8), "directly");
  // Row 21 is shared: the message band starts at column 3 and the field at column 12. Blanking the
  // band wipes the field too, so the step has to draw its rows again before it goes on editing.
  EXPECT_EQ(screen_at(again)[(21 - 1) * 80 + 11].attribute, 0x30);  // the field, row 21
  EXPECT_EQ(screen_at(again)[(21 - 1) * 80 + 2].attribute, 0x11);   // blanked message row
  EXPECT_EQ(entered.draft.completion_line.str(), "Who?");
}

TEST_F(PuzzleEntryTest, EditingAStoredPuzzleStartsThePhraseAndCompletionEmpty) {
  draft.quotation_line_1 = "TO BE OR NOT TO BE";
  draft.quotation_line_2 = "THAT IS THE QUESTION";
  draft.description = "Hamlet ponders";
  draft.phrase = "PRINCEOFDENMARK";
  draft.completion_line = "name the speaker.";
  Script script;
  // One F10 accepts the stored quotation, the next the stored description, and the x answers the
  // prompt.
  script.f10().f10().key('x');
  const std::size_t first_phrase_key = script.next();
  script.type("PRINCE OF DENMARK").enter();
  const std::size_t first_completion_key = script.next();
  script.type("x").f10().enter();
  EXPECT_EQ(run(script), EntryOutcome::kSaved);
  // The stored phrase is not offered, so it has to be typed again in full; the completion line
  // below behaves the same way.
  EXPECT_EQ(text_at(first_phrase_key, 20, 15, 38), std::string(38, ' '));
  EXPECT_EQ(text_at(first_completion_key, 12, 21, 50), std::string(50, ' '));
  EXPECT_EQ(entered.draft.completion_line.str(), "x");
  EXPECT_EQ(entered.draft.description.str(), "Hamlet ponders");
}

// A record read for Edit from someone else's file: any bytes at all. Half of them carry a
// quotation that fits, with every other field damaged, and go through every step to Save.
TEST_F(PuzzleEntryTest, DamagedRecordsNeverCrashTheEntrySteps) {
  const std::string quotation = "TO BE OR NOT TO BE THAT IS THE QUESTION";
  // The fixed seed gives the same bytes on every run, so the round named in a failure can be
  // repeated.
  std::mt19937 random(20261221);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    files::SourceRecordBytes bytes;
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const bool fits = round % 2 == 0;
    if (fits) {
      bytes[0] = static_cast<std::uint8_t>(quotation.size());
      std::copy(quotation.begin(), quotation.end(), bytes.begin() + 1);
      bytes[51] = 0;    // an empty line 2
      bytes[262] = 50;  // a description of fifty letters
      std::fill_n(bytes.begin() + 263, 50, 'D');
    }
    platform::ScriptedConsole fresh_console;
    program::Program fresh{fresh_console, {}};
    Script script;
    if (fits) {
      // The same keys as for an intact stored puzzle: accept quotation and description, answer the
      // prompt, then type the phrase and the completion line and save.
      script.f10().f10().key('x').type("PRINCE OF DENMARK").enter().type("end").f10().enter();
    } else {
      // A refused quotation needs F10 and a key for the message on each try; after four tries Esc
      // leaves the step.
      for (int i = 0; i < 4; ++i) script.f10().key('x');
      script.esc();
    }
    script.play(fresh_console);
    // Called directly and not through run, so a chain that waited for more keys would fail the
    // test by its exception.
    const EnteredPuzzle result =
        enter_puzzle(fresh, kAuthorName, files::decode_source_record(bytes));
    EXPECT_EQ(result.outcome, fits ? EntryOutcome::kSaved : EntryOutcome::kAbandoned);
    const files::SourceRecord& record = result.draft;
    if (fits) {
      EXPECT_EQ(layout_rows_of(record), kToBeOrNotToBe);
      EXPECT_EQ(record.phrase.str(), "PRINCEOFDENMARK");
      // The board came in as random bytes, so the N that ends QUESTION can stand here only because
      // the steps built the board again from the quotation.
      EXPECT_EQ(record.cell(15, 7).shown_letter, 'N');  // the last letter row, last column
    }
  }
}

TEST_F(PuzzleEntryTest, OnlyTheFourEntryMessagesAreShown) {
  // Neither 0 nor 5 has a message. No key is queued yet, so these calls must return without
  // waiting as well as draw nothing.
  show_entry_message(program.screen, 0);
  show_entry_message(program.screen, 5);
  EXPECT_EQ(program.screen.row_text(21), std::string(80, ' '));
  Script().key('x').play(console);
  show_entry_message(program.screen, 4);
  // Message 4 waits for its key and takes it, then blanks its band.
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_EQ(attribute(3, 21), 0x11);
}

}  // namespace
}  // namespace olvarine::editor
