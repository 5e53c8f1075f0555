/*
 * Runs the built program with --export in a temporary folder and checks its exit code, its
 * messages and the files it leaves. The fixture's play file holds one good and one damaged puzzle,
 * so the same file serves both the refusals and the successful exports. The later tests chain the
 * modes: --build makes a play file from the list of classics, --export turns its puzzles into
 * crossword files, and --build or --check reads those back. Each step needs the file left by the
 * one before, which is why the exit codes of the builds and exports are asserted before going on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/export_mode.h"
#include "formats/crossword_files.h"
#include "formats/crossword_grid.h"
#include "program_run.h"
#include "program_run_fixture.h"
#include "sheets/sheet_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::cli {
namespace {

using sheets::testing::cats_at_rest;
using testing::run_program;

// The cats with the phrase YES in their phrase cells, as generation leaves it.
files::PlayRecord cats_with_phrase() {
  files::PlayRecord record = cats_at_rest();
  const std::string phrase = "YES";
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    // A phrase cell keeps its letter as a character code; the cells after the first three stay as
    // cats_at_rest leaves them.
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  return record;
}

// The last number sets the width: 3 of 35 becomes 03, 12 of 200 becomes 012, and 1 of 9 stays 1.
// The play file's extension is dropped in either case of letters, and a folder that already ends
// in a slash gets no second one.
TEST(ExportedFileNameTest, NamedAfterTheFileAndTheNumberInAsManyDigitsAsTheLast) {
  EXPECT_EQ(exported_file_name("out", "classics.OLP", 3, 35, CrosswordFormat::kIpuz),
            "out/classics-03.ipuz");
  EXPECT_EQ(exported_file_name("out/", "q.ols", 12, 200, CrosswordFormat::kJpz), "out/q-012.jpz");
  EXPECT_EQ(exported_file_name(".", "q.olp", 1, 9, CrosswordFormat::kIpuz), "./q-1.ipuz");
}

// Names are taken relative to the folder and kept in a set, so two listings compare equal whatever
// order the file system returns them in. Files in subfolders count too, so something written into
// "out" shows up.
std::set<std::string> listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

class ExportModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::PlayRecord damaged = cats_with_phrase();
    // This makes puzzle 2 the damaged one. Puzzle 1 can still be exported by itself, but a request
    // for 2 or for all is refused.
    damaged.column_count = 99;
    sheets::testing::write_play_file("quotes.olp", {cats_with_phrase(), damaged});
    std::filesystem::create_directory("out");
    std::filesystem::create_directory("locked");
    std::filesystem::permissions(
        "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  void TearDown() override {
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
  }
  // The folder must be declared before current_, which is initialised from its path. Destruction
  // runs the other way round, so current_ goes while the folder object still exists.
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

TEST_F(ExportModeTest, BadInputGivesOneLineExitTwoAndNothingWritten) {
  // Only the last three cases end in the usage text: there the command line itself is wrong. The
  // others are well formed and fail on a file, a puzzle or an output name, so they get the reason
  // alone.
  const std::string usage = std::string("; usage: olvarine ") + kExportUsage;
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } cases[] = {
      {{"quotes.olp", "3", "q.ipuz"}, "quotes.olp: there is no puzzle 3, the file holds 2"},
      {{"quotes.olp", "2", "q.ipuz"}, "quotes.olp: puzzle 2 is damaged"},
      {{"quotes.olp", "all", "out"}, "quotes.olp: puzzle 2 is damaged"},
      {{"quotes.olp", "1", "q.txt"}, "q.txt: the name of the file ends in .ipuz or .jpz"},
      {{"quotes.olp", "1", "q"}, "q: the name of the file ends in .ipuz or .jpz"},
      {{"quotes.olp", "1", "out"},
       "out: a folder; one puzzle goes into a file, OUT.ipuz or OUT.jpz"},
      {{"quotes.olp", "all", "q.ipuz"},
       "q.ipuz: not a folder; all the puzzles go into a folder, one file each"},
      {{"quotes.olp", "1", "quotes.olp/q.ipuz"},
       "quotes.olp/q.ipuz: cannot write: Not a directory"},
      {{"quotes.olp", "1", "no/such/q.jpz"},
       "no/such/q.jpz: cannot write: No such file or directory"},
      {{"missing.olp", "1", "q.ipuz"}, "missing.olp: No such file or directory"},
      {{"quotes.olp", "1", "q.ipuz", "--format", "jpz"},
       "--format is for all; one puzzle's OUT names its format" + usage},
      {{"quotes.olp", "all", "out", "--format", "puz"},
       "--format puz: the format is ipuz or jpz" + usage},
      {{"quotes.olp", "1"}, "a file, a puzzle number and an output are needed" + usage},
  };
  // Taken once, before the first run, and compared after each: a refused export must leave no
  // file, not even a partial one. For "all" this means that the good puzzle 1 is not written
  // either when puzzle 2 is damaged.
  const std::set<std::string> before = listing(".");
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--export"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    testing::ProgramRun run = run_program(arguments);
    EXPECT_EQ(run.exit_code, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_EQ(run.errors, "olvarine: " + c.says + "\n");
    EXPECT_EQ(listing("."), before) << c.says;
  }
}

// The extension chooses the format in either case of letters, and the file keeps the name as
// typed, cats.IPUZ. The expected text is made in the test from the same record, so the program
// must write exactly what ipuz_text and jpz_text return.
TEST_F(ExportModeTest, OnePuzzleGoesIntoTheFileItsExtensionNames) {
  ASSERT_EQ(run_program({"--export", "quotes.olp", "1", "cats.IPUZ"}).exit_code, 0);
  ASSERT_EQ(run_program({"--export", "quotes.olp", "1", "cats.jpz"}).exit_code, 0);
  std::ifstream ipuz("cats.IPUZ");
  std::ifstream jpz("cats.jpz");
  std::stringstream ipuz_text_read, jpz_text_read;
  ipuz_text_read << ipuz.rdbuf();
  jpz_text_read << jpz.rdbuf();
  EXPECT_EQ(ipuz_text_read.str(),
            formats::ipuz_text(formats::crossword_of(cats_with_phrase(), "Ann Example")));
  EXPECT_EQ(jpz_text_read.str(),
            formats::jpz_text(formats::crossword_of(cats_with_phrase(), "Ann Example")));
}

// A shipped puzzle exported and built again has the same fit, layout and phrase, by --check.
TEST(ExportRoundTripTest, EveryShippedPuzzleExportedAndBuiltAgainIsTheSamePuzzle) {
  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};
  ASSERT_EQ(run_program({"--build", OLVARINE_DATA_DIR "/classics.txt", "classics"}).exit_code, 0);
  std::filesystem::create_directory("out");
  ASSERT_EQ(run_program({"--export", "classics.OLP", "all", "out"}).exit_code, 0);
  std::vector<std::string> shipped =
      testing::lines_of(run_program({"--check", "classics.OLP"}).out);
  // --check prints one line for each puzzle. The count has to be right before the loop, because 35
  // also goes into exported_file_name as the last number and so sets the two digits of each name.
  ASSERT_EQ(shipped.size(), 35u);
  for (std::size_t n = 1; n <= shipped.size(); ++n) {
    std::string name =
        exported_file_name("out", "classics.OLP", static_cast<int>(n), 35, CrosswordFormat::kIpuz);
    // Each puzzle is built into a play file of its own: for n = 7, out/classics-07.ipuz becomes
    // again7.OLP, as --build adds the extension. That file holds one puzzle, so its check must
    // give one line.
    std::string again = "again" + std::to_string(n);
    ASSERT_EQ(run_program({"--build", name, again}).exit_code, 0) << name;
    std::vector<std::string> checked =
        testing::lines_of(run_program({"--check", again + ".OLP"}).out);
    ASSERT_EQ(checked.size(), 1u) << name;
    // Puzzles count from 1 and the vector from 0, so puzzle n is compared with line n - 1.
    std::vector<std::string> before = testing::fields_of(shipped[n - 1]);
    std::vector<std::string> after = testing::fields_of(checked[0]);
    ASSERT_GE(after.size(), 5u) << name;
    // Fit, layout and phrase; the letter columns are drawn anew.
    for (std::size_t field = 1; field <= 4; ++field) {
      EXPECT_EQ(after[field], before[field]) << name;
    }
  }
}

// Another maker's drop quote has no phrase row that the reading knows: it is checked as a list
// entry without a phrase, and the check says how many letters the phrase needs.
TEST(ForeignCrosswordTest, ADropQuoteWithoutAPhraseIsCheckedAsAListEntryThatNeedsOne) {
  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};
  ASSERT_EQ(run_program({"--build", OLVARINE_DATA_DIR "/classics.txt", "classics"}).exit_code, 0);
  ASSERT_EQ(run_program({"--export", "classics.OLP", "1", "ours.ipuz"}).exit_code, 0);
  ASSERT_EQ(run_program({"--export", "classics.OLP", "1", "theirs.jpz"}).exit_code, 0);
  std::ifstream in("ours.ipuz");
  std::stringstream ours;
  ours << in.rdbuf();
  std::string theirs = ours.str();
  // The comma and space are cut out together with the quoted kind, so the list of kinds is still
  // valid JSON afterwards and the file differs only in not naming ours.
  const std::string kind = std::string(", \"") + std::string(formats::kIpuzDropQuoteKind) + "\"";
  // If the text were not found, erase would get npos as its position and throw; the assertion
  // stops the test with a clearer failure.
  ASSERT_NE(theirs.find(kind), std::string::npos);
  theirs.erase(theirs.find(kind), kind.size());
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the program opens the file.
  std::ofstream("theirs.ipuz") << theirs;
  std::ofstream("garbage.ipuz") << "{\"kind\": [\"http://ipuz.org/crossword#1\"], ";

  std::vector<std::string> shipped =
      testing::fields_of(testing::lines_of(run_program({"--check", "classics.OLP"}).out)[0]);
  // Both files come from puzzle 1, so fields 2 and 3 must match its line in the shipped check and
  // only the phrase is gone. Exit code 1 means the file was read but its puzzle is not ready; the
  // garbage file, which cannot be read as a puzzle at all, gives 2.
  for (const std::string name : {"theirs.ipuz", "theirs.jpz"}) {
    testing::ProgramRun run = run_program({"--check", name});
    EXPECT_EQ(run.exit_code, 1) << name;
    std::vector<std::string> fields = testing::fields_of(run.out);
    ASSERT_GE(fields.size(), 5u) << name;
    EXPECT_EQ(fields[2], shipped[2]) << name;
    EXPECT_EQ(fields[3], shipped[3]) << name;
    EXPECT_EQ(fields[4], "no phrase, 11 needed") << name;
  }
  testing::ProgramRun garbage = run_program({"--check", "garbage.ipuz"});
  EXPECT_EQ(garbage.exit_code, 2);
  EXPECT_EQ(garbage.errors,
            "olvarine: garbage.ipuz: not an ipuz file: its text is not a JSON object\n");
}

}  // namespace
}  // namespace olvarine::cli
