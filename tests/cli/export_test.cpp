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
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  return record;
}

// Each row of the grid as a line: an open cell as its solution in lower case, a given one in
// upper case, a block as '#' and no cell as '.'.
std::vector<std::string> grid_lines(const formats::CrosswordGrid& grid) {
  std::vector<std::string> lines;
  for (const auto& row : grid.rows) {
    std::string line;
    for (const formats::CrosswordCell& cell : row) {
      switch (cell.kind) {
        case formats::CrosswordCellKind::kNone: line += '.'; break;
        case formats::CrosswordCellKind::kBlock: line += '#'; break;
        case formats::CrosswordCellKind::kOpen:
          line += static_cast<char>(std::tolower(cell.letter[0]));
          break;
        case formats::CrosswordCellKind::kGiven: line += cell.letter; break;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(CrosswordGridTest, QuotationLetterRowsSpacerAndPhraseRowsInTheirKinds) {
  files::PlayRecord record = cats_with_phrase();
  record.cell(1, 1).key_letter = ' ';  // a gap, and a slot without a letter under it
  record.cell(1, 6).key_letter = ' ';
  record.cell(3, 1).key_letter = '.';  // punctuation is shown, not typed
  formats::CrosswordGrid grid = formats::crossword_of(record, "Ann");
  EXPECT_EQ(grid_lines(grid), (std::vector<std::string>{"##.at", "is#on", "a#mat", "IYMOT", ".SSAN",
                                                        "AECAT", ".....", "yes.."}));
  EXPECT_EQ(grid.width, 5);
  EXPECT_EQ(grid.height, 8);
  EXPECT_EQ(grid.title, "Cats at rest");
  EXPECT_EQ(grid.author, "Ann");
  ASSERT_EQ(grid.entries.size(), 2u);
  EXPECT_EQ(grid.entries[0].clue, "Cats at rest");
  EXPECT_EQ(grid.entries[0].cells.size(), 11u);
  EXPECT_EQ(grid.entries[0].cells[0], (std::pair<int, int>{3, 1}));
  EXPECT_EQ(grid.entries[1].clue, "The letters which are left over will answer the question.");
  EXPECT_EQ(grid.entries[1].cells, (std::vector<std::pair<int, int>>{{1, 8}, {2, 8}, {3, 8}}));
  EXPECT_EQ(grid.rows[0][2].number, 1);
  EXPECT_EQ(grid.rows[7][0].number, 2);
}

TEST(CrosswordGridTest, APhraseLongerThanTheBoardIsWideTakesAsManyRowsAsItNeeds) {
  files::PlayRecord record =
      play::testing::make_board({"A B", "C D", "E F"}, {"AAB", "CBD", "EDF"});
  const std::string phrase = "XYZUVW";  // wider than the three columns: two rows
  for (int c = 1; c <= 3; ++c) {
    for (int r = 5; r <= 7; ++r)
      record.cell(c, r).key_letter = c == 2 ? 'X' : record.cell(c, r).key_letter;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  formats::CrosswordGrid grid = formats::crossword_of(record, "");
  EXPECT_EQ(grid_lines(grid),
            (std::vector<std::string>{"a#b", "c#d", "e#f", "AXB", "CXD", "EXF", "...", "xyz"}));
  for (std::size_t i = 3; i < phrase.size(); ++i) {
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  record.cell(1, 5).key_letter = 'Q';  // three more letters left over, over three columns
  record.cell(3, 5).key_letter = 'Q';
  record.cell(3, 6).key_letter = 'Q';
  record.cell(1, 1).key_letter = ' ';
  record.cell(3, 1).key_letter = ' ';
  record.cell(3, 2).key_letter = ' ';
  EXPECT_EQ(grid_lines(formats::crossword_of(record, "")).back(), "uvw");
  EXPECT_EQ(formats::crossword_of(record, "").height, 9);
}

// A player's position (letters moved up, a letter carried, highlights) never reaches the file.
TEST(CrosswordGridTest, ASavedPositionNeverLeaksIntoTheExport) {
  files::PlayRecord start = cats_with_phrase();
  files::PlayRecord saved = start;
  saved.cell(1, 1).shown_letter = 'A';
  saved.cell(1, 6).shown_letter = ' ';
  saved.cell(3, 1).shown_letter = 'M';
  saved.cell(3, 5).shown_letter = ' ';
  saved.cell(4, 2).highlight = 1;
  EXPECT_EQ(formats::ipuz_text(formats::crossword_of(saved, "Ann")),
            formats::ipuz_text(formats::crossword_of(start, "Ann")));
  EXPECT_EQ(formats::jpz_text(formats::crossword_of(saved, "Ann")),
            formats::jpz_text(formats::crossword_of(start, "Ann")));
}

TEST(CrosswordFilesTest, TextIsEscapedSoThatNeitherFormatReadsItAsMarkup) {
  const struct {
    std::string text, json, xml;
  } cases[] = {
      {"plain", "\"plain\"", "plain"},
      {"a \"quote\"", "\"a \\\"quote\\\"\"", "a &quot;quote&quot;"},
      {"back\\slash", "\"back\\\\slash\"", "back\\slash"},
      {"<b>&amp;</b>", "\"<b>&amp;</b>\"", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
      {"it's", "\"it's\"", "it&apos;s"},
      {"tab\there\x01", "\"tab\\u0009here\\u0001\"", "tab here "},
      {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\"", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formats::json_string(c.text), c.json) << c.text;
    EXPECT_EQ(formats::xml_text(c.text), c.xml) << c.text;
  }
}

TEST(CrosswordFilesTest, CodePageTextIsWrittenAsUtf8) {
  files::PlayRecord record = cats_with_phrase();
  record.description = std::string("Caf\x82 <&>");  // e acute in code page 437
  formats::CrosswordGrid grid = formats::crossword_of(record, "Z\x81rich");
  EXPECT_EQ(grid.title, "Caf\xC3\xA9 <&>");
  EXPECT_EQ(grid.author, "Z\xC3\xBCrich");
  EXPECT_NE(formats::jpz_text(grid).find("<title>Caf\xC3\xA9 &lt;&amp;&gt;</title>"),
            std::string::npos);
}

TEST(ExportedFileNameTest, NamedAfterTheFileAndTheNumberInAsManyDigitsAsTheLast) {
  EXPECT_EQ(exported_file_name("out", "classics.OLP", 3, 35, CrosswordFormat::kIpuz),
            "out/classics-03.ipuz");
  EXPECT_EQ(exported_file_name("out/", "q.ols", 12, 200, CrosswordFormat::kJpz), "out/q-012.jpz");
  EXPECT_EQ(exported_file_name(".", "q.olp", 1, 9, CrosswordFormat::kIpuz), "./q-1.ipuz");
}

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
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

TEST_F(ExportModeTest, BadInputGivesOneLineExitTwoAndNothingWritten) {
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
  ASSERT_EQ(shipped.size(), 35u);
  for (std::size_t n = 1; n <= shipped.size(); ++n) {
    std::string name =
        exported_file_name("out", "classics.OLP", static_cast<int>(n), 35, CrosswordFormat::kIpuz);
    std::string again = "again" + std::to_string(n);
    ASSERT_EQ(run_program({"--build", name, again}).exit_code, 0) << name;
    std::vector<std::string> checked =
        testing::lines_of(run_program({"--check", again + ".OLP"}).out);
    ASSERT_EQ(checked.size(), 1u) << name;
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
  const std::string kind = std::string(", \"") + std::string(formats::kIpuzDropQuoteKind) + "\"";
  ASSERT_NE(theirs.find(kind), std::string::npos);
  theirs.erase(theirs.find(kind), kind.size());
  std::ofstream("theirs.ipuz") << theirs;
  std::ofstream("garbage.ipuz") << "{\"kind\": [\"http://ipuz.org/crossword#1\"], ";

  std::vector<std::string> shipped =
      testing::fields_of(testing::lines_of(run_program({"--check", "classics.OLP"}).out)[0]);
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
