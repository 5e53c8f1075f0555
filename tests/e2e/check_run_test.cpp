// olvarine --check on a real terminal: the blocks and the summary as a person sees them, each line
// within the terminal's width.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

// The rows the terminal shows, without their trailing blanks, up to the last that is not blank.
std::vector<std::string> shown_rows(const TerminalHarness& terminal) {
  std::vector<std::string> rows;
  for (int row = 1; row <= terminal.rows(); ++row) {
    std::string text = terminal.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST(CheckRun, ATerminalShowsABlockForEachPuzzleWrappedAtItsWidthAndASummary) {
  TemporaryDirectory directory;
  // No word of the list is known, so that only the author's reading is found.
  std::ofstream(directory.path() + "/words") << "";
  std::ofstream(directory.path() + "/two.txt")
      << "author: Ann Example\n\n"
         "quotation: To be or not to be that is the question\n"
         "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name the speaker.\n\n"
         "quotation: To be or not to be that is the question\nphrase: PRINCE\n";
  ProgramRun run = olvarine_run({"--check", "two.txt", "--words", "words"});
  run.columns = 60;
  run.working_directory = directory.path();
  TerminalHarness terminal(run);
  ASSERT_TRUE(terminal.wait_for_text("2 puzzles:")) << terminal.screen_dump();
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_EQ(status->code, 1);
  const std::vector<std::string> expected = {
      "Puzzle 1: \"TO BE OR NOT ...\" is ready",
      "    fits",
      "    3 rows, 15 columns, 15 phrase letters",
      "    phrase of 15 letters",
      "    one reading; not in the word list: TO, BE, OR, NOT,",
      "      THAT, IS, THE, QUESTION",
      "",
      "Puzzle 2: \"TO BE OR NOT ...\" needs a phrase of 15 letters",
      "    fits",
      "    3 rows, 15 columns, 15 phrase letters",
      "    phrase of 6 letters, 15 needed",
      "    one reading; not in the word list: TO, BE, OR, NOT,",
      "      THAT, IS, THE, QUESTION",
      "",
      "2 puzzles: 1 ready, 1 needs a phrase of 15 letters",
  };
  EXPECT_EQ(shown_rows(terminal), expected) << terminal.screen_dump();
}

}  // namespace
}  // namespace olvarine::testing
