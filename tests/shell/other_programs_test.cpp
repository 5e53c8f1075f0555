/*
 * Drives show_other_programs with scripted keys and mouse events, and a scripted printer in place
 * of the real one. Each test sets how the printer behaves, plays its script and calls the screen.
 * It then looks at the screens captured when each input was taken, and at what the printer was
 * asked and given. The last test needs no console: it checks how a spooler's reason is turned into
 * the text of the box.
 */
#include "shell/other_programs.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "shell/request_form.h"
#include "shell/scripted_printer.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using program::Program;
namespace {

using testing::Script;

class OtherProgramsTest : public ::testing::Test {
 protected:
  // The program owns the printer, and the fixture keeps a plain pointer to it for setting its
  // behaviour and reading its documents. The pointer has to be taken before the move empties
  // scripted, and holds only while program.printer keeps this object.
  OtherProgramsTest() {
    auto scripted = std::make_unique<ScriptedPrinter>();
    printer = scripted.get();
    program.printer = std::move(scripted);
  }
  const platform::ScreenCells& screen_at(std::size_t index) const {
    return console.screens_at_input().at(index);
  }

  // Declared before program, which is constructed with it.
  platform::ScriptedConsole console;
  Program program{console, {}};
  ScriptedPrinter* printer = nullptr;
};

TEST_F(OtherProgramsTest, TheScreenWithTheCursorOff) {
  Script().esc().play(console);
  show_other_programs(program);
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(0), "other_programs.txt"));
  // Leaving with Esc must not even ask whether the printer is ready.
  EXPECT_EQ(printer->ready_tests, 0);
  // The key was read with the cursor off.
  EXPECT_EQ(console.cursor().start_line, 14);
  EXPECT_EQ(console.cursor().end_line, 0);
}

TEST_F(OtherProgramsTest, YInEitherCasePrintsTheFormWhenThePrinterIsReady) {
  for (std::uint8_t key : {std::uint8_t{'Y'}, std::uint8_t{'y'}}) {
    SCOPED_TRACE(key);
    // The same printer serves both keys, so the first key's form has to go before the second is
    // counted.
    printer->documents.clear();
    Script().key(key).play(console);
    show_other_programs(program);
    ASSERT_EQ(printer->documents.size(), 1u);
    EXPECT_EQ(printer->documents[0], request_form());
    // The cursor gets its normal shape on the way out.
    program.screen.present();
    EXPECT_EQ(console.cursor().start_line, 6);
    EXPECT_EQ(console.cursor().end_line, 7);
  }
}

TEST_F(OtherProgramsTest, AnyOtherKeyOrAMouseCodeOnlyLeaves) {
  program.screen.pointer_known = true;
  Script()
      .type("n")
      .enter()
      .mouse(platform::MouseAction::kLeftDown)
      .after(0)
      .mouse(platform::MouseAction::kLeftUp)
      .after(300)
      .mouse(platform::MouseAction::kRightDown)
      .after(0)
      .mouse(platform::MouseAction::kRightUp)
      .after(300)
      .mouse(platform::MouseAction::kMove, 40, 20)
      .play(console);
  // Seven scripted inputs are used up by five visits, so at least one visit takes more than one.
  // An input left behind would show in pending_inputs.
  for (int visit = 0; visit < 5; ++visit) show_other_programs(program);
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_EQ(printer->ready_tests, 0);
  EXPECT_TRUE(printer->documents.empty());
}

TEST_F(OtherProgramsTest, APrinterThatIsNotReadyIsSaidSoUntilAKey) {
  printer->is_ready = false;
  // The y is read by the screen itself and the x by the message box, so screen_at(1) is the box.
  Script().type("yx").play(console);
  show_other_programs(program);
  ASSERT_EQ(console.screens_at_input().size(), 2u);
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(1), "printer_not_ready.txt"));
  EXPECT_EQ(printer->ready_tests, 1);
  EXPECT_TRUE(printer->documents.empty());
  // The key that closed the box gives the other-programs screen back, and nothing more waits.
  EXPECT_TRUE(testing::screen_matches_golden(program.screen, "other_programs.txt"));
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(OtherProgramsTest, APrinterThatFailsEndsThePathWithTheRunTimeError) {
  // is_ready stays true, so the path gets as far as print, which keeps half the document and
  // throws. The error has to pass through show_other_programs uncaught.
  printer->fails = true;
  Script().type("Y").play(console);
  EXPECT_THROW(show_other_programs(program), platform::RunTimeError);
}

TEST_F(OtherProgramsTest, ARefusedJobIsToldInABoxWithTheSpoolersReasonAndThePathGoesOn) {
  printer->outcome = platform::PrintOutcome{platform::PrintOutcome::Kind::kRefused,
                                            "lp: Destination \"desk\" is not accepting jobs."};
  Script().type("Yx").play(console);
  show_other_programs(program);
  ASSERT_EQ(console.screens_at_input().size(), 2u);
  // Centred on row 6 in a double frame: the text of 48 characters from column 17.
  const std::string text = " lp: Destination \"desk\" is not accepting jobs. ";
  std::string row_6;
  // Cells lie row by row, 80 to a row, so column x of row 6 is at 5 * 80 + x - 1. The loop takes
  // two columns more than the text has, one on each side, to include the frame.
  for (int x = 16; x <= 17 + static_cast<int>(text.size()); ++x) {
    row_6 += static_cast<char>(screen_at(1)[5 * 80 + x - 1].character);
  }
  EXPECT_EQ(row_6, "\xBA" + text + "\xBA");
  EXPECT_EQ(screen_at(1)[5 * 80 + 20].attribute, 0x4E);  // yellow on red
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(OtherProgramsTest, ASpoolerGoneAtPrintingIsAPrinterNotReady) {
  // ready still answers true here, so the form is sent and only print reports kNotReady. The user
  // must get the same box as when the first test fails.
  printer->outcome = platform::PrintOutcome{platform::PrintOutcome::Kind::kNotReady, ""};
  Script().type("yx").play(console);
  show_other_programs(program);
  ASSERT_EQ(console.screens_at_input().size(), 2u);
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(1), "printer_not_ready.txt"));
}

TEST(SpoolerRefusalMessage, TheReasonIsMadeShowableAndCutToFit) {
  struct Case {
    std::string reason;
    std::string message;
  };
  const std::string long_reason(100, 'r');
  // A reason that is empty or only white space falls back to kSpoolerRefused. In the third case
  // the two bytes of one UTF-8 character become a single ?, the tab becomes a space, and the
  // escape byte goes while the [31m after it stays. The long one is cut to 76 characters: with a
  // space at each end that is 78, and a frame column on both sides fills the 80 of a row.
  const Case cases[] = {
      {"", std::string(kSpoolerRefused)},
      {" \t ", std::string(kSpoolerRefused)},
      {"lp: Fehler \xC3\xBC\tberall\x1B[31m", " lp: Fehler ? berall[31m "},
      {long_reason, " " + std::string(76, 'r') + " "},
  };
  for (const Case& c : cases) EXPECT_EQ(spooler_refusal_message(c.reason), c.message) << c.reason;
}

}  // namespace
}  // namespace olvarine::shell
