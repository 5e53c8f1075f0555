/*
 * Runs the sheet mode on small puzzle files, has it write a PDF, and checks that PDF by what the
 * poppler tools report about it. The helpers run pdfinfo and pdftotext and turn their output into
 * values to compare: document fields, page text, rows of letters with their columns, and words
 * with their positions in points. The fixture skips its tests where a tool is missing, and
 * otherwise clears locale variables and writes two.OLP, which several tests read. Most tests then
 * go through a table of cases, writing the same PDF name anew for each, so a check has to read the
 * file before the next run replaces it. The choice of paper by locale name is also tested
 * directly, without a PDF.
 */
#include "sheets/pdf_sheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "sheet_fixtures.h"
#include "sheets/paper.h"
#include "sheets/sheet.h"
#include "sheets/text_sheet.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::sheets {
namespace {

using testing::cats_at_rest;
using testing::described;
using testing::run_sheet;
using testing::tall_four_rows;
using testing::wide_four_rows;

// A point is 1/72 inch and an inch is 25.4 mm, so 10 mm is about 28.35 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The shell's own lookup, so a tool counts as present exactly when the commands run later through
// the shell would find it.
bool have_tool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns standard output as raw bytes. The exit status that pclose gives is dropped, so a command
// that fails shows up as missing text in the caller's checks.
std::string output_of(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  // The count is passed to append because the bytes may hold zeros, as a PNG does.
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

// Columns are counted in characters, not bytes, so that lines drawn with multi-byte characters do
// not shift the letters after them.
LetterRow letter_row_of(const std::string& line) {
  LetterRow row;
  std::size_t column = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With a three-byte character at the
    // start of a line, the letter after it is at column 1, not 3.
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 'A' && c <= 'Z') {
      row.letters += static_cast<char>(c);
      row.columns.push_back(column);
    }
    ++column;
  }
  return row;
}

// A line is taken for a letter row when it holds exactly as many capitals as the board has
// columns, wherever they stand. Callers pass the text of a single puzzle, so that one width fits
// all of its rows.
std::vector<LetterRow> letter_rows(const std::string& text, std::size_t columns) {
  std::vector<LetterRow> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    LetterRow row = letter_row_of(line);
    // A line with the word Acrostic is not part of the grid, yet its capitals could happen to
    // match the count.
    if (row.letters.size() == columns && line.find("Acrostic") == std::string::npos) {
      rows.push_back(row);
    }
  }
  return rows;
}

// A line of pdfinfo's report ("Title", "Author"), its value only; "" when there is none.
std::string pdf_info(const std::string& pdf, const std::string& key) {
  std::istringstream lines(output_of("pdfinfo -enc UTF-8 " + pdf));
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match at the start of the line alone, so this is a
    // prefix test. For "Pages:           2" the value is then looked for from index 6, behind the
    // colon, and the blanks are skipped.
    if (line.rfind(key + ":", 0) == 0) {
      return line.substr(line.find_first_not_of(' ', key.size() + 1));
    }
  }
  return {};
}

// Without a Pages line the text is empty and std::stoi throws, so an unreadable PDF cannot pass
// for one with no pages.
int page_count(const std::string& pdf) { return std::stoi(pdf_info(pdf, "Pages")); }

// Pages count from 1. Giving the same number as first and last page limits the text to that page,
// and -layout keeps the columns apart by blanks.
std::string page_text(const std::string& pdf, int page) {
  std::string number = std::to_string(page);
  return output_of("pdftotext -layout -f " + number + " -l " + number + " " + pdf + " -");
}

// The words of a PDF and where they start, in points from the page's top left.
struct PlacedWord {
  int page = 0;
  double x = 0;
  double y = 0;
  std::string text;
};

// A line of pdftotext -bbox that places a word: <word xMin="X" yMin="Y" ...>TEXT</word>. Read
// without <regex>, which costs the compile of this file several seconds.
bool read_placed_word(const std::string& line, PlacedWord& word) {
  std::size_t start = line.find("<word xMin=\"");
  if (start == std::string::npos) return false;
  // The count from %n is not part of sscanf's result: the result is already 2 when the quote after
  // yMin's number is missing. It is stored once that quote has matched, so a value still 0 means
  // the line broke off there.
  int fields_end = 0;
  if (std::sscanf(line.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\"%n", &word.x, &word.y,
                  &fields_end) != 2 ||
      fields_end == 0) {
    return false;
  }
  std::size_t text_start = line.find('>', start + fields_end);
  if (text_start == std::string::npos) return false;
  // Steps past the bracket that ends the opening tag, so the text starts behind it and ends at the
  // next bracket, which must belong to the closing tag.
  std::size_t text_end = line.find('<', ++text_start);
  if (text_end == std::string::npos || line.compare(text_end, 7, "</word>") != 0) return false;
  word.text = line.substr(text_start, text_end - text_start);
  return true;
}

std::vector<PlacedWord> placed_words(const std::string& pdf) {
  std::vector<PlacedWord> words;
  std::istringstream lines(output_of("pdftotext -bbox " + pdf + " -"));
  int page = 0;
  for (std::string line; std::getline(lines, line);) {
    // The page's own line comes before its words, so the counter is 1 by the time the first word
    // is read.
    if (line.find("<page ") != std::string::npos) ++page;
    PlacedWord word;
    word.page = page;
    if (read_placed_word(line, word)) words.push_back(word);
  }
  return words;
}

// Whether the text holds the letters in their order, each apart from the one before by one space
// or more.
bool has_spaced_letters(const std::string& text, const std::string& letters) {
  for (std::size_t start = text.find(letters[0]); start != std::string::npos;
       start = text.find(letters[0], start + 1)) {
    std::size_t at = start + 1;
    std::size_t next = 1;
    for (; next < letters.size(); ++next) {
      std::size_t spaces = text.find_first_not_of(' ', at);
      // Finding a non-blank at once means there was no space between the letters; finding none
      // means the text has ended.
      if (spaces == at || spaces == std::string::npos || text[spaces] != letters[next]) break;
      at = spaces + 1;
    }
    if (next == letters.size()) return true;
  }
  return false;
}

// From each capital letter of a grid row to the next on the first page: the rows of single
// letters that are `columns` long, taken apart where their tops differ.
std::vector<double> letter_pitches(const std::string& pdf, int columns) {
  std::map<long, std::vector<double>> rows;
  for (const PlacedWord& word : placed_words(pdf)) {
    if (word.page == 1 && word.text.size() == 1 && word.text[0] >= 'A' && word.text[0] <= 'Z') {
      // Tops are rounded to whole points, so that small differences within a row do not split it.
      rows[std::lround(word.y)].push_back(word.x);
    }
  }
  std::vector<double> pitches;
  for (auto& [top, xs] : rows) {
    // Single capitals elsewhere on the page, such as a lone A in a sentence, make rows of another
    // length and drop out here.
    if (static_cast<int>(xs.size()) != columns) continue;
    // The words come in the order of the report; first and last mean leftmost and rightmost only
    // after sorting.
    std::sort(xs.begin(), xs.end());
    pitches.push_back((xs.back() - xs.front()) / (columns - 1));
  }
  return pitches;
}

class PdfSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
      // Returns from SetUp at once, and googletest then leaves out the test body.
      if (!have_tool(tool)) GTEST_SKIP() << tool << " is missing (Debian package poppler-utils)";
    }
    // LC_ALL would override LC_PAPER and LANG would stand in for it when it is unset, so either
    // one could decide the paper in place of the test.
    unsetenv("LC_ALL");
    unsetenv("LANG");
    testing::write_play_file("two.OLP", {cats_at_rest(), wide_four_rows()});
  }
  // Has to come before current_, which takes its path. Destruction runs the other way round, so
  // current_ is gone before the directory is.
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

struct PaperCase {
  const char* lc_paper;  // nullptr: not set
  std::vector<std::string> options;
  // As pdfinfo prints it, the name in brackets included.
  const char* page_size;
};

// The option wins over the locale, as the fourth case shows with a4 under en_US, and its value is
// accepted with a capital too. With neither, the paper is A4.
TEST_F(PdfSheetTest, OnePagePerPuzzleOnThePaperChosenOrTheLocales) {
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
      // The variable outlives a case, so it has to be removed and not just left alone.
      unsetenv("LC_PAPER");
    }
    std::vector<std::string> arguments = {"two.OLP", "all", "--pdf", "two.pdf"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    testing::ModeRun run = run_sheet(arguments);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.out, "");
    std::string info = output_of("pdfinfo two.pdf");
    // The newline behind the 2 keeps a count such as 20 from passing.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("Page size:       ") + c.page_size), std::string::npos)
        << (c.lc_paper ? c.lc_paper : "no LC_PAPER") << "\n"
        << info;
  }
}

TEST_F(PdfSheetTest, TheLetterColumnsStandAsOnTheTextSheet) {
  for (const files::PlayRecord& puzzle : {cats_at_rest(), wide_four_rows()}) {
    // One puzzle to a file, so that the rows found can all be held against that puzzle's own row
    // count.
    testing::write_play_file("one.olp", {puzzle});
    ASSERT_EQ(run_sheet({"one.olp", "1", "--pdf", "one.pdf"}).exit_code, 0);
    auto columns = static_cast<std::size_t>(puzzle.column_count);
    std::vector<LetterRow> pdf = letter_rows(output_of("pdftotext -layout one.pdf -"), columns);
    std::vector<LetterRow> text = letter_rows(run_sheet({"one.olp", "1"}).out, columns);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(puzzle.row_count));
    // Both sizes are asserted before the loop, which indexes the two lists with the same k and
    // reads pdf[0].
    ASSERT_EQ(pdf.size(), text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
      EXPECT_EQ(pdf[k].letters, text[k].letters) << "letter row " << k + 1;
      // The layout pdftotext makes has a scale of its own, so the PDF's columns are held against
      // its first row and not against the text sheet. Equal columns in all rows mean that the
      // letters stand straight below each other.
      EXPECT_EQ(pdf[k].columns, pdf[0].columns) << "letter row " << k + 1;
    }
  }
}

// Pictures of the first page, for a person to look at, in build/test-artifacts/: the puzzles two
// to a page (sheet-two-a-page.png) and solved (sheet-solution.png).
TEST_F(PdfSheetTest, PicturesOfTheFirstPageAreKept) {
  const std::string artifacts = olvarine::testing::built_file("test-artifacts");
  std::filesystem::create_directories(artifacts);
  // The solution comes last because the checks after the loop read the two.pdf it leaves behind.
  const std::pair<std::vector<std::string>, std::string> sheets[] = {
      {{"--per-page", "2"}, "sheet-two-a-page"}, {{"--solution"}, "sheet-solution"}};
  for (const auto& [options, name] : sheets) {
    std::vector<std::string> arguments = {"two.OLP", "all", "--pdf", "two.pdf"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(run_sheet(arguments).exit_code, 0) << name;
    std::string picture = artifacts + "/" + name;
    // The artifacts directory is kept from run to run, so an old picture could otherwise pass for
    // the new one.
    std::filesystem::remove(picture + ".png");
    // At 72 dots per inch a pixel is one point. With -singlefile the picture gets the plain name
    // with .png and no page number.
    ASSERT_EQ(std::system(("pdftoppm -png -r 72 -f 1 -l 1 -singlefile two.pdf " + picture).c_str()),
              0);
    // The first 8 bytes of a PNG file are a fixed signature, which shows that a picture was really
    // written.
    EXPECT_EQ(output_of("head -c 8 " + picture + ".png"), "\x89PNG\r\n\x1a\n") << name;
  }
  std::string solution = page_text("two.pdf", 1);
  EXPECT_NE(solution.find("Cats at rest"), std::string::npos);
  EXPECT_TRUE(has_spaced_letters(solution, "YES"));
}

struct NamingCase {
  std::vector<std::string> arguments;
  std::string title;
  std::string author;                 // "" for none
  std::vector<std::string> headings;  // how the top line of each page starts
};

// Every page names its puzzle, the file and the puzzle's maker, and so does the PDF's Title.
TEST_F(PdfSheetTest, ThePagesAndTheTitleNameThePuzzleItsFileAndItsMaker) {
  // The last argument is the author, empty here, so that neither the Title nor the top line may
  // contain " by ".
  testing::write_play_file("nobody.olp", {cats_at_rest()}, "");
  olvarine::testing::write_file_bytes(
      "one.ols", olvarine::testing::source_file_bytes({olvarine::testing::source_header("Ann"),
                                                       testing::source_of(cats_at_rest())}));
  // A sheet of one puzzle has its description in the Title, a range does not. The second case asks
  // for TWO.olp and expects two.OLP, the name the file was written under. Page headings count
  // against the whole file: puzzle 2 printed alone is still 2 of 2.
  const NamingCase cases[] = {
      {{"two.OLP", "all"},
       "Puzzles 1 to 2 of two.OLP by Ann Example",
       "Ann Example",
       {"Puzzle 1 of 2 \u00B7 two.OLP", "Puzzle 2 of 2 \u00B7 two.OLP"}},
      {{"TWO.olp", "2", "--solution"},
       "Solution to puzzle 2 of two.OLP by Ann Example: A long one",
       "Ann Example",
       {"Solution to puzzle 2 of 2 \u00B7 two.OLP"}},
      {{"two.OLP", "all", "--solution"},
       "Solutions to puzzles 1 to 2 of two.OLP by Ann Example",
       "Ann Example",
       {"Solution to puzzle 1 of 2 \u00B7 two.OLP", "Solution to puzzle 2 of 2 \u00B7 two.OLP"}},
      {{"one.ols", "1"},
       "Puzzle 1 of one.ols by Ann: Cats at rest",
       "Ann",
       {"Puzzle 1 of 1 \u00B7 one.ols"}},
      {{"nobody.olp", "1"},
       "Puzzle 1 of nobody.olp: Cats at rest",
       "",
       {"Puzzle 1 of 1 \u00B7 nobody.olp"}},
  };
  for (const NamingCase& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--pdf", "named.pdf"});
    testing::ModeRun run = run_sheet(arguments);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(pdf_info("named.pdf", "Title"), c.title);
    EXPECT_EQ(pdf_info("named.pdf", "Author"), c.author) << c.title;
    ASSERT_EQ(page_count("named.pdf"), static_cast<int>(c.headings.size())) << c.title;
    for (std::size_t page = 0; page < c.headings.size(); ++page) {
      std::istringstream lines(page_text("named.pdf", static_cast<int>(page) + 1));
      std::string top;
      std::getline(lines, top);
      // The heading and the maker are checked at the two ends of the line, since the number of
      // blanks that pdftotext puts between them depends on the layout.
      EXPECT_TRUE(top.starts_with(c.headings[page])) << c.title << "\n" << top;
      if (c.author.empty()) {
        EXPECT_EQ(top.find(" by "), std::string::npos) << top;
      } else {
        EXPECT_TRUE(top.ends_with(" by " + c.author)) << top;
      }
    }
  }
}

// A name is the file system's bytes: what is not UTF-8 and what would act rather than show
// reaches neither the page nor the Title; a long name is cut in the middle.
TEST_F(PdfSheetTest, AFileNameShowsWithoutItsControlCharacters) {
  const std::string replacement = "\uFFFD";
  // A mark replaces a whole character, not a byte: the two-byte and the three-byte sequence give
  // one mark each, as do the single bytes, which makes six in all. The length limit is 60
  // characters: 56 + 4 stays whole, while 57 + 4 = 61 is cut to 45, the ellipsis and the last 14,
  // again 60.
  const std::pair<std::string, std::string> cases[] = {
      {"x\x1b]0;T\x07\xff\xc2\x9b\xe2\x80\xae\xc3.olp", "x" + replacement + "]0;T" + replacement +
                                                            replacement + replacement +
                                                            replacement + replacement + ".olp"},
      {std::string(56, 'n') + ".olp", std::string(56, 'n') + ".olp"},
      {std::string(57, 'n') + ".olp",
       std::string(45, 'n') + "\u2026" + std::string(10, 'n') + ".olp"},
  };
  for (const auto& [name, shown] : cases) {
    // The name is given to the file system as raw bytes, and the same bytes go in as the argument;
    // only what is shown differs.
    testing::write_play_file(name, {cats_at_rest()});
    testing::ModeRun run = run_sheet({name, "1", "--pdf", "odd.pdf"});
    ASSERT_EQ(run.exit_code, 0) << shown << ": " << run.errors;
    EXPECT_EQ(pdf_info("odd.pdf", "Title"),
              "Puzzle 1 of " + shown + " by Ann Example: Cats at rest");
    EXPECT_NE(page_text("odd.pdf", 1).find("Puzzle 1 of 1 \u00B7 " + shown), std::string::npos)
        << page_text("odd.pdf", 1);
  }
}

struct WidthCase {
  files::PlayRecord puzzle;
  const char* paper;
};

// The board is as wide as the page allows, up to cells of 10 mm, a comfortable size to write in.
TEST_F(PdfSheetTest, TheBoardTakesThePageWidthUpToTenMillimetreCells) {
  const WidthCase cases[] = {{cats_at_rest(), "a4"},   {cats_at_rest(), "letter"},
                             {tall_four_rows(), "a4"}, {tall_four_rows(), "letter"},
                             {wide_four_rows(), "a4"}, {wide_four_rows(), "letter"}};
  for (const WidthCase& c : cases) {
    testing::write_play_file("one.olp", {c.puzzle});
    ASSERT_EQ(run_sheet({"one.olp", "1", "--pdf", "one.pdf", "--paper", c.paper}).exit_code, 0);
    double page_width = std::string(c.paper) == "a4" ? 210 * kPointsPerMillimetre : 8.5 * 72;
    std::string named = c.puzzle.description.str() + " on " + c.paper;
    std::vector<double> pitches = letter_pitches("one.pdf", c.puzzle.column_count);
    // One pitch for each row of the board; an empty list would let the loop below pass without
    // checking anything.
    ASSERT_EQ(pitches.size(), static_cast<std::size_t>(c.puzzle.row_count)) << named;
    for (double pitch : pitches) {
      EXPECT_LE(pitch, 10.05 * kPointsPerMillimetre) << named;
      double board = pitch * c.puzzle.column_count;
      // The pitch must reach the smaller of 10 mm and a share of 80% of the page width. On A4, 5
      // columns get the full 28.35 points, while 30 columns get 595.3 * 0.8 / 30 = 15.9, about 5.6
      // mm. The factors 10.05 and 0.99 leave room for rounding in the measured positions.
      double limit =
          std::min(10.0 * kPointsPerMillimetre, (page_width * 0.8) / c.puzzle.column_count);
      EXPECT_GE(pitch, limit * 0.99) << named;
      // At least 20 mm of the page width must remain beside the board.
      EXPECT_LE(board, page_width - 20 * kPointsPerMillimetre) << named;
    }
  }
}

struct PerPageCase {
  std::vector<files::PlayRecord> puzzles;
  std::vector<std::string> options;
  std::vector<std::vector<std::string>> pages;  // the descriptions on each page, top to bottom
};

TEST_F(PdfSheetTest, TwoPuzzlesShareAPageWhereBothFit) {
  files::PlayRecord cats = cats_at_rest();
  // Copies of one puzzle differ in their description alone, which is how the checks tell which of
  // them landed on which page.
  std::vector<files::PlayRecord> three_cats = {described(cats, "Cats 1"), described(cats, "Cats 2"),
                                               described(cats, "Cats 3")};
  std::vector<files::PlayRecord> cats_and_long = {described(cats, "Cats 1"), wide_four_rows()};
  std::vector<files::PlayRecord> two_tall = {described(tall_four_rows(), "Tall 1"),
                                             described(tall_four_rows(), "Tall 2")};
  // Three puzzles at two to a page leave the last one alone on page 2. Without the option a page
  // holds one puzzle, as with --per-page 1. Asking for two is an upper limit: a pair that is too
  // tall still gets a page each.
  const PerPageCase cases[] = {
      {three_cats, {"--per-page", "2"}, {{"Cats 1", "Cats 2"}, {"Cats 3"}}},
      {three_cats, {"--per-page", "2", "--paper", "letter"}, {{"Cats 1", "Cats 2"}, {"Cats 3"}}},
      {three_cats, {"--per-page", "1"}, {{"Cats 1"}, {"Cats 2"}, {"Cats 3"}}},
      {three_cats, {}, {{"Cats 1"}, {"Cats 2"}, {"Cats 3"}}},
      {cats_and_long, {"--per-page", "2", "--paper", "letter"}, {{"Cats 1", "A long one"}}},
      // Two boards of four rows at cells of 10 mm take more than a page.
      {two_tall, {"--per-page", "2"}, {{"Tall 1"}, {"Tall 2"}}},
  };
  for (const PerPageCase& c : cases) {
    testing::write_play_file("some.olp", c.puzzles);
    std::vector<std::string> arguments = {"some.olp", "all", "--pdf", "some.pdf"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    testing::ModeRun run = run_sheet(arguments);
    std::string named = c.puzzles.front().description.str() + ", " +
                        std::to_string(c.puzzles.size()) + " puzzles, " +
                        (c.options.empty() ? "no option" : c.options.back());
    ASSERT_EQ(run.exit_code, 0) << named << ": " << run.errors;
    ASSERT_EQ(page_count("some.pdf"), static_cast<int>(c.pages.size())) << named;
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      std::string text = page_text("some.pdf", static_cast<int>(page) + 1);
      std::size_t after = 0;
      for (const std::string& description : c.pages[page]) {
        // The search goes on from where the last description was found, so a pair in the wrong
        // order fails. A missing one leaves the place unchanged, and the next is still looked for.
        std::size_t at = text.find(description, after);
        EXPECT_NE(at, std::string::npos) << named << ", page " << page + 1 << ":\n" << text;
        after = at == std::string::npos ? after : at;
      }
      // Counting the headings catches a puzzle too many on the page, which looking for the
      // expected descriptions would not notice.
      std::size_t headings = 0;
      for (std::size_t at = text.find("Puzzle "); at != std::string::npos;
           at = text.find("Puzzle ", at + 1)) {
        ++headings;
      }
      EXPECT_EQ(headings, c.pages[page].size()) << named << ", page " << page + 1;
    }
  }
}

// The letters left over stand in the phrase row and nowhere else: no letter grid under the
// solved quotation.
TEST_F(PdfSheetTest, ASolutionShowsTheLettersLeftOverInThePhraseRowAlone) {
  testing::write_play_file("one.olp", {cats_at_rest()});
  ASSERT_EQ(run_sheet({"one.olp", "1", "--solution", "--pdf", "one.pdf"}).exit_code, 0);
  std::vector<std::string> capitals;
  std::istringstream lines(page_text("one.pdf", 1));
  for (std::string line; std::getline(lines, line);) {
    // A line of blanks alone would pass the test for capitals below and add an empty entry.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // Headings and sentences drop out by their small letters, digits or points, which leaves the
    // rows made up of capitals.
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); })) {
      line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
      capitals.push_back(line);
    }
  }
  // The gaps are squeezed out, so "A CAT" reads ACAT. A letter grid under the quotation would add
  // rows such as IYMOT to the list.
  EXPECT_EQ(capitals, (std::vector<std::string>{"ACAT", "ISON", "AMAT", "YES"}));
}

// The part between the underscore and the dot or at sign decides: en gives Letter with US and A4
// with GB, and what follows the territory has no effect. A name without a territory, or an empty
// one, gives A4.
TEST(PaperOfLocale, LetterWhereTheTerritoryUsesIt) {
  EXPECT_EQ(sheets::paper_of_locale_name("en_US.UTF-8"), sheets::Paper::kLetter);
  EXPECT_EQ(sheets::paper_of_locale_name("fr_CA"), sheets::Paper::kLetter);
  EXPECT_EQ(sheets::paper_of_locale_name("es_MX.UTF-8@euro"), sheets::Paper::kLetter);
  EXPECT_EQ(sheets::paper_of_locale_name("en_GB.UTF-8"), sheets::Paper::kA4);
  EXPECT_EQ(sheets::paper_of_locale_name("C.UTF-8"), sheets::Paper::kA4);
  EXPECT_EQ(sheets::paper_of_locale_name(""), sheets::Paper::kA4);
}

}  // namespace
}  // namespace olvarine::sheets
