// The built program on a real terminal, started on a play file in another folder: that file's
// puzzles first, a position saved into it, then the main menu, whose Play lists that folder. And a
// name that leads to no play file, refused in one line before the terminal is used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/folder_for_any_user.h"
#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "play/play_board_fixture.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

// Whether the row says the file contains a number of puzzles: "and contains N Acrostic", N from 1.
bool counts_acrostics(const std::string& row) {
  const std::string said = "and contains ";
  for (std::size_t at = row.find(said); at != std::string::npos; at = row.find(said, at + 1)) {
    std::size_t digits = at + said.size();
    if (digits >= row.size() || row[digits] < '1' || row[digits] > '9') continue;
    std::size_t end = digits;
    while (end < row.size() && std::isdigit(static_cast<unsigned char>(row[end]))) ++end;
    if (row.compare(end, 9, " Acrostic") == 0) return true;
  }
  return false;
}

files::PlayRecord header_of(const std::string& author) {
  files::PlayRecord header;
  header.description = author;
  return header;
}

TEST(PlayFileRun, AFileInAnotherFolderIsPlayedSavedIntoAndItsFolderBecomesTheCurrentOne) {
  TemporaryDirectory folder;
  std::filesystem::create_directories(folder.path() + "/home");
  std::filesystem::create_directories(folder.path() + "/shared");
  const std::string play_file = folder.path() + "/shared/quotes.olp";
  files::PlayRecord puzzle = play::testing::cat_board();  // A CAT / IS ON / A MAT
  write_file_bytes(play_file, play_file_bytes({header_of("Ada Author"), puzzle}));
  write_file_bytes(folder.path() + "/home/mine.olp", play_file_bytes({header_of("Me")}));

  // Named in another case, from the folder beside it.
  ProgramRun run = olvarine_run({"/nl", "../shared/Quotes.OLP"});
  run.working_directory = folder.path() + "/home";
  TerminalHarness terminal(run);
  ASSERT_TRUE(terminal.wait_for_text("Brindlewick")) << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text("This Olvarine file was created by"))
      << terminal.screen_dump();
  EXPECT_TRUE(terminal.wait_for_row_text(11, "Ada Author"));
  EXPECT_TRUE(terminal.wait_for_row_text(13, "and contains 1 Acrostic(s)."));
  ASSERT_TRUE(terminal.settle());
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_text("Cats at rest")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(25, "F9-Save")) << terminal.screen_dump();

  // The A below the cursor, carried up into the first row of the quotation, and saved.
  terminal.send_key(VTERM_KEY_DOWN);
  terminal.send_character(' ');
  for (int i = 0; i < 4; ++i) terminal.send_key(VTERM_KEY_UP);
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.character(36, 5) == "A"; }))
      << terminal.screen_dump();
  terminal.send_function_key(9);
  ASSERT_TRUE(terminal.settle());
  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the puzzle
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the list: the main menu
  ASSERT_TRUE(terminal.wait_for_text("Play Olvarine")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());

  terminal.send_character('1');  // Play lists the shared folder, not the one started in
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Olvarine file")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_text("quotes")) << terminal.screen_dump();
  EXPECT_EQ(terminal.screen_dump().find("mine"), std::string::npos) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);
  quit_from_main_menu(terminal);

  files::PlayRecord saved = puzzle;
  saved.cell(1, 1).shown_letter = 'A';
  saved.cell(1, 1).source_row = 6;
  saved.cell(1, 6).shown_letter = ' ';
  files::PlayRecordBytes expected = files::encode_play_record(saved);
  std::vector<std::uint8_t> after = file_bytes(play_file);
  ASSERT_EQ(after.size(), 2 * files::kPlayRecordSize);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), after.begin() + files::kPlayRecordSize));
}

TEST(PlayFileRun, ThePuzzlesThatComeWithTheProgramPlayNamedInLowerCase) {
  TemporaryDirectory folder;
  ProgramRun run = olvarine_run({"/nl", built_file("classics/classics.olp")});
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  ASSERT_TRUE(terminal.wait_for_text("Brindlewick")) << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_row_text(11, "Brindlewick Classics")) << terminal.screen_dump();
  EXPECT_TRUE(terminal.wait_until([&] { return counts_acrostics(terminal.row_text(13)); }))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text("A wise account")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(1, "This ACROSTIC was created by Brindlewick Classics"))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_row_text(25, "F9-Save")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);
  quit_from_main_menu(terminal);
}

TEST(PlayFileRun, ANameThatLeadsToNoPlayFileIsRefusedInOneLineBeforeTheTerminalIsUsed) {
  // The player is nobody, who must reach the program and the files wherever the build lies.
  FolderForAnyUser folder;
  if (!folder.made()) GTEST_SKIP() << folder.reason();
  const std::string program = folder.copy_in(built_program(), std::filesystem::perms(0755));
  ASSERT_FALSE(program.empty());
  std::ofstream(folder.path() + "/notes.olp") << "not a puzzle";
  write_file_bytes(folder.path() + "/locked.olp", play_file_bytes({header_of("Ada Author")}));
  ASSERT_EQ(chmod((folder.path() + "/locked.olp").c_str(), 0), 0);
  struct Case {
    std::string name;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"missing.olp", "olvarine: cannot play missing.olp: No such file or directory"},
      {"notes.OLP",
       "olvarine: cannot play notes.olp: it is not a play file (12 bytes, not a whole number of "
       "2502-byte records)"},
      {"locked.olp", "olvarine: cannot play locked.olp: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = olvarine_run({c.name});
    run.program = program;
    run.working_directory = folder.path();
    run.columns = 132;   // wide enough for the line not to wrap
    run.user = kNobody;  // when the tests run as root, whom no permission binds
    TerminalHarness terminal(run);
    std::optional<ExitStatus> status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
    EXPECT_EQ(status->code, 2);
    // The line is all the terminal shows, where the program found the cursor; nothing was drawn.
    std::vector<std::string> rows = terminal.screen_text();
    EXPECT_EQ(rows[0].substr(0, c.line.size()), c.line) << terminal.screen_dump();
    for (std::size_t row = 1; row < rows.size(); ++row)
      EXPECT_EQ(rows[row].find_first_not_of(' '), std::string::npos) << terminal.screen_dump();
    EXPECT_FALSE(terminal.alternate_screen());

    // Without a terminal too: the file is looked at first, and it is its line that is printed.
    ProgramOutcome outcome = run_without_terminal(run);
    EXPECT_EQ(outcome.status.code, 2);
    EXPECT_EQ(outcome.error_output, c.line + "\n");
  }
}

}  // namespace
}  // namespace olvarine::testing
