/*
 * Writes play files and a source file into a temporary folder, runs the sheet command on them
 * through run_sheet, and compares the text that comes out with golden files. The fixture makes
 * that folder the current one, so the files are written and named without a path. One test takes a
 * puzzle by its number, as it starts and solved. The other asks for all the puzzles of a file and
 * measures the pages with split and display_width.
 */
#include "sheets/text_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "sheet_fixtures.h"
#include "sheets/sheet.h"
#include "support/screen_text.h"

namespace olvarine::sheets {
namespace {

using testing::cats_at_rest;
using testing::run_sheet;

// Read in binary, so the comparison is exact to the byte. A golden file that cannot be opened
// gives an empty string, and the comparison with the sheet then fails.
std::string golden_text(const std::string& name) {
  std::ifstream in(std::string(OLVARINE_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts with one empty part, so n separators give n + 1 parts and empty ones are kept: "a\n\nb"
// gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Characters, not bytes: the grid's lines are three bytes each in UTF-8.
std::size_t display_width(const std::string& line) {
  std::size_t width = 0;
  // A UTF-8 continuation byte has 10 as its top two bits, so the mask leaves 0x80. Only the first
  // byte of a character counts: E2 94 80 adds 1, not 3.
  for (unsigned char c : line) width += (c & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

class TextSheetTest : public ::testing::Test {
 protected:
  // Must stay above current_, whose initialiser reads its path. Members are destroyed in reverse,
  // so current_ also goes first.
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

struct GoldenCase {
  const char* file_name;
  std::vector<std::string> options;
  const char* golden;
};

// A play file, a saved position in it, and a source file: each gives the sheet of the puzzle as
// it starts, or solved.
TEST_F(TextSheetTest, ThePuzzleAndItsSolutionAsTheBoardShowsThem) {
  files::PlayRecord saved = cats_at_rest();
  saved.cell(1, 1).shown_letter = 'I';  // the I of column 1 placed in the first row
  saved.cell(1, 1).source_row = 5;
  saved.cell(1, 5).shown_letter = ' ';
  saved.cell(3, 6).highlight = 1;
  testing::write_play_file("cats.OLP", {cats_at_rest()});
  testing::write_play_file("saved.olp", {testing::wide_four_rows(), saved});
  olvarine::testing::write_file_bytes(
      "cats.ols", olvarine::testing::source_file_bytes({olvarine::testing::source_header("Ann"),
                                                        testing::source_of(cats_at_rest())}));
  const GoldenCase cases[] = {
      {"cats.OLP", {}, "sheet_cats_at_rest.txt"},
      {"cats.OLP", {"--solution"}, "sheet_cats_at_rest_solution.txt"},
      {"CATS.olp", {}, "sheet_cats_at_rest.txt"},  // found without regard to case
      {"saved.olp", {}, "sheet_cats_at_rest.txt"},
      {"saved.olp", {"--solution"}, "sheet_cats_at_rest_solution.txt"},
      {"cats.ols", {}, "sheet_cats_at_rest.txt"},
      {"cats.ols", {"--solution"}, "sheet_cats_at_rest_solution.txt"},
  };
  for (const GoldenCase& c : cases) {
    // Puzzles are numbered from 1 within their file, and the saved position was written second in
    // saved.olp, after the wide board.
    std::string number = std::string(c.file_name) == "saved.olp" ? "2" : "1";
    std::vector<std::string> arguments = {c.file_name, number};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    testing::ModeRun run = run_sheet(arguments);
    EXPECT_EQ(run.exit_code, 0) << c.file_name << " " << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.out, golden_text(c.golden)) << c.file_name << " against " << c.golden;
  }
}

// Every gap of the widest board the record has room for: 152 blanks to write in.
files::PlayRecord all_gaps() {
  // Four rows of 38 spaces are the 152 gaps, each with a Q as its letter.
  std::vector<std::string> rows(4, std::string(38, ' '));
  return play::testing::make_board(rows, std::vector<std::string>(4, std::string(38, 'Q')),
                                   std::string(50, 'D'), std::string(50, 'c'));
}

TEST_F(TextSheetTest, AllPuzzlesEachOnAPageOfItsOwnWithinEightyColumnsAndSixtyLines) {
  testing::write_play_file("three.olp", {cats_at_rest(), testing::wide_four_rows(), all_gaps()});
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"three.olp", "all"}, {"three.olp", "all", "--solution"}}) {
    testing::ModeRun run = run_sheet(arguments);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    // The form feed stands between pages, not after each: three puzzles give two of them. One more
    // at the end would make a fourth, empty part and fail the count.
    std::vector<std::string> pages = split(run.out, sheets::kFormFeed);
    ASSERT_EQ(pages.size(), 3u) << arguments.size();
    for (const std::string& page : pages) {
      ASSERT_FALSE(page.empty());
      EXPECT_EQ(page.back(), '\n');
      // The last line end is cut off first, or split would add an empty line after it to the count
      // held against kTextPageLines.
      std::vector<std::string> lines = split(page.substr(0, page.size() - 1), '\n');
      EXPECT_LE(lines.size(), static_cast<std::size_t>(sheets::kTextPageLines));
      for (const std::string& line : lines) EXPECT_LE(display_width(line), 80u) << line;
    }
  }
  // Run once more without the solution, to check that the pages follow the order of the puzzles in
  // the file. The loop has already asserted three pages for these arguments, so the indexes below
  // exist.
  testing::ModeRun run = run_sheet({"three.olp", "all"});
  std::vector<std::string> pages = split(run.out, sheets::kFormFeed);
  EXPECT_EQ(pages[0], golden_text("sheet_cats_at_rest.txt"));
  EXPECT_NE(pages[1].find("A long one"), std::string::npos);
  EXPECT_EQ(std::count(pages[2].begin(), pages[2].end(), sheets::kPhraseBlank), 152);
}

}  // namespace
}  // namespace olvarine::sheets
