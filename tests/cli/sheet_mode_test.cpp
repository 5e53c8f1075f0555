/*
 * Checks the sheet mode through run_sheet and run_sheet_mode, and as the built program where a
 * size limit or the lack of a terminal matters. SetUp fills a temporary folder with small play and
 * source files, some of their records damaged, and the tests name them by relative paths, so the
 * working directory must be that folder before SetUp runs. Bad input must give exit code 2, one
 * error line and an unchanged folder; a PDF must appear whole or not at all.
 */
#include "cli/sheet_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/replacement_file.h"
#include "program_run.h"
#include "sheets/sheet_file.h"
#include "sheets/sheet_fixtures.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::cli {
namespace {

using sheets::testing::cats_at_rest;
using sheets::testing::run_sheet;

// Paths relative to the folder, subfolders included, in a set because directory iteration has no
// fixed order. It compares names alone: a file rewritten in place goes unnoticed, so the PDF test
// reads the contents as well.
std::set<std::string> folder_listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

// A file that cannot be opened gives an empty string, which the callers' comparisons then report.
std::string file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SheetModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The damaged record stands between two good ones, so puzzles 1 and 3 can be printed, 2 is
    // refused, and "all" meets a good puzzle before the bad one.
    files::PlayRecord damaged = cats_at_rest();
    damaged.column_count = 99;
    sheets::testing::write_play_file("quotes.olp", {cats_at_rest(), damaged, cats_at_rest()});
    sheets::testing::write_play_file("empty.OLP", {});
    files::SourceRecord source = sheets::testing::source_of(cats_at_rest());
    source.phrase.bytes()[0] = 200;  // beyond the field's capacity of 38
    olvarine::testing::write_file_bytes(
        "quotes.ols",
        olvarine::testing::source_file_bytes({olvarine::testing::source_header("Ann"), source}));
    // Folders with the endings of files: the ending is acceptable, so the refusal has to come from
    // what the name stands for.
    std::filesystem::create_directory("folder.pdf");
    std::filesystem::create_directory("folder.olp");
  }
  // Members are built in this order and destroyed in reverse: current_ needs the path of
  // directory_ and is gone before it.
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

struct BadCase {
  std::vector<std::string> arguments;
  std::string says;  // the one line on the standard error, after "olvarine: "
};

TEST_F(SheetModeTest, BadInputGivesOneLineExitTwoAndNoFileWritten) {
  const BadCase cases[] = {
      {{"quotes.olp", "4"}, "quotes.olp: there is no puzzle 4, the file holds 3"},
      {{"quotes.olp", "0"}, "quotes.olp: \"0\" is not a puzzle number (1, 2, ... or all)"},
      {{"quotes.olp", "2x"}, "quotes.olp: \"2x\" is not a puzzle number (1, 2, ... or all)"},
      {{"quotes.olp", "2"}, "quotes.olp: puzzle 2 is damaged"},
      {{"quotes.olp", "all", "--pdf", "all.pdf"}, "quotes.olp: puzzle 2 is damaged"},
      {{"quotes.ols", "1", "--solution"}, "quotes.ols: puzzle 1 is damaged"},
      {{"empty.OLP", "all"}, "empty.OLP: the file holds no puzzles"},
      {{"missing.olp", "1"}, "missing.olp: No such file or directory"},
      {{"folder.olp", "1"}, "folder.olp: a folder, not a puzzle file"},
      {{"quotes.txt", "1"}, "quotes.txt: not a play file (.OLP) or a source file (.ols)"},
      {{"quotes.olp", "1", "--pdf", "no/such/folder.pdf"},
       "no/such/folder.pdf: cannot write: No such file or directory"},
      {{"quotes.olp", "1", "--pdf", "folder.pdf"}, "folder.pdf: cannot write: Is a directory"},
      {{"quotes.olp", "1", "--paper", "a5"},
       std::string("--paper a5: the paper is a4 or letter; usage: olvarine ") + kSheetUsage},
      {{"quotes.olp", "1", "--pdf", "one.pdf", "--per-page", "3"},
       std::string("--per-page 3: a page takes 1 or 2; usage: olvarine ") + kSheetUsage},
      {{"quotes.olp", "all", "--per-page", "2"},
       std::string("--per-page 2: only a PDF puts two puzzles on a page; usage: olvarine ") +
           kSheetUsage},
      {{"quotes.olp", "1", "--pdf"},
       std::string("--pdf needs a value; usage: olvarine ") + kSheetUsage},
      {{"quotes.olp", "1", "--color"},
       std::string("--color: unknown option; usage: olvarine ") + kSheetUsage},
      {{"quotes.olp"},
       std::string("a file and a puzzle number are needed; usage: olvarine ") + kSheetUsage},
  };
  // Taken once for the whole table: a file left by one case fails that case and the ones after it.
  std::set<std::string> before = folder_listing(".");
  for (const BadCase& c : cases) {
    sheets::testing::ModeRun run = run_sheet(c.arguments);
    std::string named = c.arguments.front() + " " + c.arguments.back();
    EXPECT_EQ(run.exit_code, 2) << named;
    EXPECT_EQ(run.out, "") << named;
    EXPECT_EQ(run.errors, std::string("olvarine: ") + c.says + "\n") << named;
    EXPECT_EQ(folder_listing("."), before) << named;
  }
}

TEST_F(SheetModeTest, AStandardOutputThatCannotBeWrittenIsAFailure) {
  // A full disk: every write fails.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> unwritable(std::fopen("/dev/full", "w"),
                                                             std::fclose);
  // The device opens normally and fails only on writing. Since stdio buffers, the failure may not
  // show before a flush, yet the mode itself has to return 2, before fclose runs here.
  ASSERT_NE(unwritable, nullptr);
  sheets::testing::WrittenText errors;
  EXPECT_EQ(run_sheet_mode({"quotes.olp", "1"}, unwritable.get(), errors.file(),
                           olvarine::testing::built_file("olvarine-pdf.so")),
            2);
  EXPECT_EQ(errors.text(), "olvarine: standard output: cannot write the sheet\n");
}

// A PDF given up on the way (a failed write, an error while drawing) leaves nothing behind, and an
// older file of the name as it was; a finished one takes its place.
TEST_F(SheetModeTest, APdfTakesItsPlaceOnlyWhenWhole) {
  { std::ofstream("sheet.pdf") << "older"; }
  std::set<std::string> before = folder_listing(".");
  {
    // The block ends without any finishing call, so the destructor has to discard the part. The
    // listing would show a leftover file, and the text a changed sheet.pdf.
    platform::ReplacementFile file("sheet.pdf");
    const unsigned char part[] = "%PDF-1.5 part";
    file.write(part, sizeof part);
  }
  EXPECT_EQ(folder_listing("."), before);
  EXPECT_EQ(file_text("sheet.pdf"), "older");
  ASSERT_EQ(run_sheet({"quotes.olp", "3", "--pdf", "sheet.pdf"}).exit_code, 0);
  EXPECT_EQ(folder_listing("."), before);
  EXPECT_EQ(file_text("sheet.pdf").substr(0, 5), "%PDF-");
}

// The built program cut short by a file-size limit (which ends a program that does not ignore
// SIGXFSZ) leaves no part of the PDF.
TEST_F(SheetModeTest, APdfCutShortByAFileSizeLimitLeavesNoPartBehind) {
  std::set<std::string> before = folder_listing(".");
  // A write past the limit fails with EFBIG when SIGXFSZ is ignored, and "File too large" is that
  // error's text; a program ended by the signal could not report it.
  testing::ProgramRun run = testing::run_program({"--sheet", "quotes.olp", "1", "--pdf", "out.pdf"},
                                                 [] { testing::limit_file_size(2000); });
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.errors, "olvarine: out.pdf: cannot write: File too large\n");
  EXPECT_EQ(folder_listing("."), before);
}

// The built program: no terminal, no display, a terminal type that curses would refuse.
TEST_F(SheetModeTest, TheProgramPrintsASheetWithoutATerminalOrADisplay) {
  // The error output is joined to the standard output, so a stray warning would also break the
  // comparison with the golden file.
  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb ") +
                        olvarine::testing::built_program() +
                        " --sheet quotes.olp 3 </dev/null 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
    out.append(buffer, got);
  // release() hands the stream over, so that the unique_ptr does not close it a second time. The
  // result is the wait status, 0 only for a normal exit with code 0.
  EXPECT_EQ(pclose(pipe.release()), 0);
  EXPECT_EQ(out, file_text(std::string(OLVARINE_GOLDEN_DIR) + "/sheet_cats_at_rest.txt"));
  command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb ") +
            olvarine::testing::built_program() +
            " --sheet quotes.olp 3 --pdf three.pdf </dev/null >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(file_text("three.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace olvarine::cli
