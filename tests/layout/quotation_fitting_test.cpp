#include "layout/quotation_fitting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/source_record.h"

namespace olvarine::layout {
namespace {

// A record whose layout holds something already, so that a fit that must not store can be seen.
files::SourceRecord record_with_old_layout(const std::string& line_1, const std::string& line_2) {
  files::SourceRecord record;
  record.quotation_line_1 = line_1;
  record.quotation_line_2 = line_2;
  for (int r = 0; r < 4; ++r) record.layout_rows[r] = "OLD ROW " + std::to_string(r + 1);
  record.row_count = 3;
  record.column_count = 9;
  return record;
}

std::vector<std::string> layout_of(const files::SourceRecord& record) {
  std::vector<std::string> rows;
  for (int r = 0; r < record.row_count; ++r) rows.push_back(record.layout_rows[r].str());
  return rows;
}

struct FitCase {
  const char* name;
  std::string line_1;
  std::string line_2;
  FitResult result;
  std::vector<std::string> rows;  // the stored layout; empty when the old layout must stay
};

const std::vector<std::string> kToBeOrNotToBe = {
    "TO BE OR NOT   ",
    "  TO BE THAT   ",
    "IS THE QUESTION",
};

const std::vector<FitCase> kFitCases = {
    {"thirty characters are too short", "THE QUICK BROWN FOX JUMPS OVER", "", {true, 1, {}}, {}},
    {"thirty-one characters make three rows",
     "THE QUICK BROWN FOX JUMPED OVER",
     "",
     {},
     {"THE QUICK  ", "  BROWN FOX", "JUMPED OVER"}},
    // Targets 24 and 25 leave rows of 19, 23 and 28; target 26 balances.
    {"seventy-two characters still make three rows",
     "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND",
     "THEN RUNS AWAY INTO WOOD",
     {},
     {"THE QUICK BROWN FOX JUMPS", "    OVER THE LAZY DOG AND", "THEN RUNS AWAY INTO WOOD "}},
    {"seventy-three characters make four rows",
     "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AND",
     "THEN RUNS AWAY INTO WOODS",
     {},
     {"THE QUICK BROWN FOX", "JUMPS OVER THE LAZY", "DOG AND THEN RUNS  ", "    AWAY INTO WOODS"}},
    // Arrangement 1 leaves column 3 blank in every row, so arrangement 2 is taken.
    {"to be or not to be", "TO BE OR NOT TO BE", "THAT IS THE QUESTION", {}, kToBeOrNotToBe},
    {"doubled and trailing spaces count once or not at all",
     "TO  BE OR   NOT TO BE   ",
     "THAT IS  THE QUESTION  ",
     {},
     kToBeOrNotToBe},
    {"a blank line 1 leaves line 2 alone",
     "     ",
     "TO BE OR NOT TO BE THAT IS THE QUESTION",
     {},
     kToBeOrNotToBe},
    {"an empty line 2 adds nothing",
     "TO BE OR NOT TO BE THAT IS THE QUESTION",
     "",
     {},
     kToBeOrNotToBe},
    {"letters keep their case",
     "to be or not to be",
     "that is the question",
     {},
     {"to be or not   ", "  to be that   ", "is the question"}},
    {"a single long word will not line up",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI",
     "",
     {true, 3, {}},
     {}},
    {"a leading space before a long word will not line up",
     " ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH",
     "",
     {true, 3, {}},
     {}},
    {"a single word of four-row length will not line up",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX",
     {true, 3, {}},
     {}},
    // Row 3 keeps the space after NEVER: 26 characters, and so the width is 26.
    {"row 3 of four keeps its final space",
     "ONE SMALL STEP FOR A MAN. IS NOT QUITE THE SAME AS",
     "GIANT LEAP THAT YOU NEVER FORGET IN A LIFETIME",
     {},
     {"ONE SMALL STEP FOR A MAN. ", " IS NOT QUITE THE SAME AS ", "GIANT LEAP THAT YOU NEVER ",
      "      FORGET IN A LIFETIME"}},
    // Rows never balance: 8/18/33 for targets 20..23, then 23/22/14 for the largest target, 24,
    // which stands (target 25 would have given 23/24/12).
    {"the largest target is used when nothing balances",
     "WORLD IN UNDERSTANDINGS ONE WORLD",
     "ANYTHING NOT A CONSTITUTION",
     {},
     {"WORLD IN UNDERSTANDINGS", " ONE WORLD ANYTHING NOT", "    A CONSTITUTION     "}},
    // The balance tolerance is six: the first target, 10, leaves rows of 8, 8 and 14, which
    // stand (one tighter, target 11 would be tried). LRC and LCR leave column 12 blank.
    {"rows six apart are balanced",
     "HIM THEM GO OF TO MOST",
     "NUMBER WE",
     {},
     {"      HIM THEM", "   GO OF TO   ", "MOST NUMBER WE"}},
    // Targets 15 and 16 leave rows of 12, 12 and 19, seven apart; target 17 balances.
    {"rows seven apart are not balanced",
     "WORD MANY TO HIM BUT THEM",
     "LONG LOOK WHAT EACH",
     {},
     {"WORD MANY TO HIM", "   BUT THEM LONG", " LOOK WHAT EACH "}},
    // Every arrangement leaves column 2 blank, so the last one is taken; 30 space cells are
    // allowed.
    {"thirty space cells with a blank column everywhere",
     "A B C D E F G H I J K L M N O P Q R S T U",
     "",
     {},
     {"   A B C D E F   ", "G H I J K L      ", "M N O P Q R S T U"}},
    {"thirty-one space cells are too many but stay stored",
     "A B C D E F G H IJ K L M NO P QR S T U V W X YZ",
     "",
     {true, 2, {}},
     {"   A B C D E F G   ", "H IJ K L M NO      ", "P QR S T U V W X YZ"}},
};

TEST(QuotationFittingTest, FitsOrRefusesEachQuotation) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(c.name);
    files::SourceRecord record = record_with_old_layout(c.line_1, c.line_2);
    const files::SourceRecord before = record;

    EXPECT_EQ(fit_quotation(record), c.result);

    if (c.rows.empty()) {
      EXPECT_EQ(record.layout_rows, before.layout_rows);
      EXPECT_EQ(record.row_count, before.row_count);
      EXPECT_EQ(record.column_count, before.column_count);
      continue;
    }
    EXPECT_EQ(layout_of(record), c.rows);
    EXPECT_EQ(record.column_count, static_cast<int>(c.rows.front().size()));
    if (record.row_count == 3) {
      EXPECT_EQ(record.layout_rows[3].str(), "OLD ROW 4");
    }
  }
}

TEST(QuotationFittingTest, CleansTheLinesWhateverTheOutcome) {
  files::SourceRecord record = record_with_old_layout("  SHORT  ", "    ");
  EXPECT_EQ(fit_quotation(record), (FitResult{true, kFitTooShort, {}}));
  EXPECT_EQ(record.quotation_line_1.str(), "  SHORT");  // leading spaces stay
  EXPECT_EQ(record.quotation_line_2.str(), "");

  record = record_with_old_layout("TO  BE OR   NOT TO BE   ", "THAT IS  THE QUESTION  ");
  EXPECT_FALSE(fit_quotation(record).failed);
  EXPECT_EQ(record.quotation_line_1.str(), "TO  BE OR   NOT TO BE");  // inner runs stay in the line
  EXPECT_EQ(record.quotation_line_2.str(), "THAT IS  THE QUESTION");
}

TEST(QuotationFittingTest, CountSpaceCellsCountsTheWordGapsOfTheLayout) {
  files::SourceRecord record = record_with_old_layout("TO BE OR NOT TO BE", "THAT IS THE QUESTION");
  ASSERT_FALSE(fit_quotation(record).failed);
  EXPECT_EQ(count_space_cells(record), 15);

  record.column_count = 12;  // only columns 1..12 count
  EXPECT_EQ(count_space_cells(record), 9);
}

TEST(QuotationFittingTest, CountSpaceCellsStaysInsideADamagedRecord) {
  files::SourceRecord record;
  for (auto& row : record.layout_rows) row = "A  B";
  record.row_count = 9;
  record.column_count = 300;
  EXPECT_EQ(count_space_cells(record), 8);  // four rows of their own length
  record.row_count = -2;
  EXPECT_EQ(count_space_cells(record), 0);
}

// Arbitrary lines, many spaces and damaged length bytes included: fitting always ends with either
// a refusal or a well-formed layout, and never reads outside a string (the sanitizer build checks).
TEST(QuotationFittingTest, AnyLinesGiveARefusalOrAWellFormedLayout) {
  std::mt19937 random(20240601);
  const std::string alphabet = "   AB CDE.'";
  for (int trial = 0; trial < 3000; ++trial) {
    files::SourceRecord record;
    for (auto* line : {&record.quotation_line_1, &record.quotation_line_2}) {
      std::string text(random() % 51, ' ');
      for (char& character : text) character = alphabet[random() % alphabet.size()];
      line->assign(text);
      if (random() % 10 == 0) line->bytes()[0] = static_cast<std::uint8_t>(51 + random() % 200);
    }
    FitResult result = fit_quotation(record);
    if (result.failed && result.fit_code != kFitTooManySpaces) {
      EXPECT_TRUE(result.fit_code == kFitTooShort || result.fit_code == kFitWillNotLineUp);
      EXPECT_EQ(record.row_count, 0);
      continue;
    }
    ASSERT_TRUE(record.row_count == 3 || record.row_count == 4);
    ASSERT_LE(record.column_count, kMaximumWidth);
    for (int r = 0; r < record.row_count; ++r) {
      EXPECT_EQ(static_cast<int>(record.layout_rows[r].length()), record.column_count);
    }
    EXPECT_EQ(count_space_cells(record) > kMaximumSpaceCells, result.failed);
  }
}

// The detail names the rule that failed, with the figures an author needs to act on it.
TEST(QuotationFittingTest, TheDetailNamesTheRuleThatFailed) {
  struct DetailCase {
    const char* line_1;
    FitDetail detail;
  };
  const DetailCase cases[] = {
      {"TO BE OR NOT TO BE THAT IS", {FitRule::kTooShort, 26}},
      {"TO BE OR NOT TO BE THAT IS THE QUESTION", {FitRule::kFits, 39, 3, 3, 15, 15}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI", {FitRule::kTooWide, 35, 3, 3, 35}},
      {"SMILE! YOU'RE ON CANDID CAMERA.", {FitRule::kCannotSplit, 31, 3}},
      {"A B C D E F G H IJ K L M NO P QR S T U V W X YZ",
       {FitRule::kTooManySpaces, 47, 3, 3, 19, 31}},
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(c.line_1);
    files::SourceRecord record = record_with_old_layout(c.line_1, "");
    EXPECT_EQ(fit_quotation(record).detail, c.detail);
  }
}

}  // namespace
}  // namespace olvarine::layout
