/*
 * Makes PDF sheets with run_sheet and examines them from outside, through the poppler tools run in
 * a shell. pdfinfo gives the page count and paper size, pdftotext the text with its positions, and
 * pdftoppm a picture. The text sheet serves as the reference for the letter grid: letter_rows
 * picks the same kind of row out of both outputs so that they can be compared. The paper chosen
 * from a locale name is also tested directly, without a PDF.
 */
#include "cli/pdf_sheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

#include "cli/paper.h"
#include "cli/sheet.h"
#include "cli/text_sheet.h"
#include "sheet_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::cli {
namespace {

using testing::cats_at_rest;
using testing::run_sheet;
using testing::wide_four_rows;

// The shell's own lookup decides, with its output thrown away; system returns 0 only when the
// command was found.
bool have_tool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Collects standard output only. pclose, called as the deleter, waits for the command but its
// status is dropped, so a command that fails shows up as empty or short text in the checks that
// follow.
std::string output_of(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  // Appending by count keeps zero bytes, and fread returning 0 ends the loop.
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
    text.append(buffer, got);
  return text;
}

// The letters of each letter row, and the text columns they stand in, of the text sheet's grid
// or of pdftotext's layout of the PDF: the rows that hold one capital letter per cell.
struct LetterRow {
  std::string letters;
  std::vector<std::size_t> columns;
};

LetterRow letter_row_of(const std::string& line) {
  LetterRow row;
  std::size_t column = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    // Bytes of the form 10xxxxxx continue a UTF-8 character and take no column. In "│ Y E" the bar
    // is three bytes but one column, so Y stands in column 2 and E in column 4.
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 'A' && c <= 'Z') {
      row.letters += static_cast<char>(c);
      row.columns.push_back(column);
    }
    ++column;
  }
  return row;
}

// A line counts as a letter row when it holds exactly as many capitals as the grid has columns.
// Other text could reach that number by chance, so a line with "Acrostic" is ruled out by its
// wording.
std::vector<LetterRow> letter_rows(const std::string& text, std::size_t columns) {
  std::vector<LetterRow> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    LetterRow row = letter_row_of(line);
    if (row.letters.size() == columns && line.find("Acrostic") == std::string::npos) {
      rows.push_back(row);
    }
  }
  return rows;
}

class PdfSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
      if (!have_tool(tool)) GTEST_SKIP() << tool << " is missing (Debian package poppler-utils)";
    }
    // LC_ALL would override LC_PAPER, and LANG would stand in for it when it is not set. With both
    // gone, LC_PAPER alone decides the locale's paper.
    unsetenv("LC_ALL");
    unsetenv("LANG");
    testing::write_play_file("two.OLP", {cats_at_rest(), wide_four_rows()});
  }
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

struct PaperCase {
  const char* lc_paper;  // nullptr: not set
  std::vector<std::string> options;
  // Compared with the start of pdfinfo's value, in points of 1/72 inch: Letter is 8.5 by 11
  // inches, so 8.5 x 72 = 612 and 11 x 72 = 792.
  const char* page_size;
};

TEST_F(PdfSheetTest, OnePagePerPuzzleOnThePaperChosenOrTheLocales) {
  // Without a locale the paper is A4, and --paper wins over the locale, its name taken in either
  // case of letters.
  const PaperCase cases[] = {
      {nullptr, {}, "595.276 x 841.89 pts (A4)"},
      {"en_US.UTF-8", {}, "612 x 792 pts (letter)"},
      {"de_DE.UTF-8", {}, "595.276 x 841.89 pts (A4)"},
      {"en_US.UTF-8", {"--paper", "a4"}, "595.276 x 841.89 pts (A4)"},
      {nullptr, {"--paper", "Letter"}, "612 x 792 pts (letter)"},
  };
  for (const PaperCase& c : cases) {
    if (c.lc_paper != nullptr) {
      setenv("LC_PAPER", c.lc_paper, 1);
    } else {
      // The environment outlives each round of the loop, so the value set by the case before has
      // to be removed here.
      unsetenv("LC_PAPER");
    }
    std::vector<std::string> arguments = {"two.OLP", "all", "--pdf", "two.pdf"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    testing::ModeRun run = run_sheet(arguments);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.out, "");
    std::string info = output_of("pdfinfo two.pdf");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("Page size:       ") + c.page_size), std::string::npos)
        << (c.lc_paper ? c.lc_paper : "no LC_PAPER") << "\n"
        << info;
  }
}

TEST_F(PdfSheetTest, TheLetterColumnsStandAsOnTheTextSheet) {
  for (const files::PlayRecord& puzzle : {cats_at_rest(), wide_four_rows()}) {
    testing::write_play_file("one.olp", {puzzle});
    ASSERT_EQ(run_sheet({"one.olp", "1", "--pdf", "one.pdf"}).exit_code, 0);
    auto columns = static_cast<std::size_t>(puzzle.column_count);
    std::vector<LetterRow> pdf = letter_rows(output_of("pdftotext -layout one.pdf -"), columns);
    std::vector<LetterRow> text = letter_rows(run_sheet({"one.olp", "1"}).out, columns);
    // The text sheet is checked against the record first; otherwise two outputs in which no letter
    // row was found would agree with each other.
    ASSERT_EQ(text.size(), static_cast<std::size_t>(puzzle.row_count));
    ASSERT_EQ(pdf.size(), text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
      EXPECT_EQ(pdf[k].letters, text[k].letters) << "letter row " << k + 1;
      // Columns are compared within the PDF only, since pdftotext spaces a line by its own scale.
      // Each row must stand where the first one does, which keeps the letter columns straight.
      EXPECT_EQ(pdf[k].columns, pdf[0].columns) << "letter row " << k + 1;
    }
  }
}

// A picture of the first page, for a person to look at: build/test-artifacts/sheet-page-1.png.
TEST_F(PdfSheetTest, APictureOfTheFirstPageIsKept) {
  ASSERT_EQ(run_sheet({"two.OLP", "all", "--solution", "--pdf", "two.pdf"}).exit_code, 0);
  std::filesystem::create_directories(OLVARINE_TEST_ARTIFACT_DIR);
  std::string picture = std::string(OLVARINE_TEST_ARTIFACT_DIR) + "/sheet-page";
  std::filesystem::remove(picture + "-1.png");
  ASSERT_EQ(std::system(("pdftoppm -png -r 72 -f 1 -l 1 -singlefile two.pdf " + picture).c_str()),
            0);
  // The first eight bytes of a PNG file are its fixed signature, enough to tell that a picture was
  // written.
  std::string header = output_of("head -c 8 " + picture + ".png");
  EXPECT_EQ(header, "\x89PNG\r\n\x1a\n");
  std::string solution = output_of("pdftotext -layout -f 1 -l 1 two.pdf -");
  EXPECT_NE(solution.find("Cats at rest"), std::string::npos);
  // The phrase letters stand in separate cells, so at least one space must come between them. Only
  // page 1 was read, so the match cannot come from the second puzzle.
  EXPECT_TRUE(std::regex_search(solution, std::regex("Y +E +S")));
}

// The territory is what follows the underscore, without encoding or modifier: es_MX.UTF-8@euro
// counts as MX. A name with no territory, or an empty one, gives A4.
TEST(PaperOfLocale, LetterWhereTheTerritoryUsesIt) {
  EXPECT_EQ(paper_of_locale_name("en_US.UTF-8"), Paper::kLetter);
  EXPECT_EQ(paper_of_locale_name("fr_CA"), Paper::kLetter);
  EXPECT_EQ(paper_of_locale_name("es_MX.UTF-8@euro"), Paper::kLetter);
  EXPECT_EQ(paper_of_locale_name("en_GB.UTF-8"), Paper::kA4);
  EXPECT_EQ(paper_of_locale_name("C.UTF-8"), Paper::kA4);
  EXPECT_EQ(paper_of_locale_name(""), Paper::kA4);
}

}  // namespace
}  // namespace olvarine::cli
