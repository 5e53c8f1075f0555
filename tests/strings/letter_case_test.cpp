#include "strings/letter_case.h"

#include <gtest/gtest.h>

namespace olvarine::strings {
namespace {

TEST(LetterCaseTest, FoldCaseLowersOnlyTheAsciiCapitals) {
  EXPECT_EQ(fold_case('A'), 'a');
  EXPECT_EQ(fold_case('Z'), 'z');
  EXPECT_EQ(fold_case('a'), 'a');
  // The neighbours of the capitals in ASCII, and a byte of UTF-8, stay as they are.
  EXPECT_EQ(fold_case('@'), '@');
  EXPECT_EQ(fold_case('['), '[');
  EXPECT_EQ(fold_case('\xC9'), '\xC9');
}

struct CaseComparison {
  const char* a;
  const char* b;
  bool same;
};

TEST(LetterCaseTest, SameIgnoringCaseMatchesLettersInEitherCaseAndNothingElse) {
  const CaseComparison cases[] = {
      {"QUOTES.OLP", "quotes.olp", true},
      {"Quotes.Olp", "qUOTES.oLP", true},
      {"", "", true},
      {"QUOTES", "QUOTES.OLP", false},
      {"QUOTES.OLP", "QUOTES", false},
      // '@' and '`' stand 32 apart as 'A' and 'a' do, yet are not one letter in two cases.
      {"@", "`", false},
      {"[", "{", false},
      {"\xC9", "\xE9", false},
  };
  for (const CaseComparison& c : cases) {
    EXPECT_EQ(same_ignoring_case(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST(LetterCaseTest, EndsWithIgnoringCaseLooksAtTheEndOnly) {
  EXPECT_TRUE(ends_with_ignoring_case("quotes.olp", ".OLP"));
  EXPECT_TRUE(ends_with_ignoring_case("QUOTES.OLP", ".olp"));
  EXPECT_TRUE(ends_with_ignoring_case(".OLP", ".olp"));
  EXPECT_TRUE(ends_with_ignoring_case("anything", ""));
  EXPECT_FALSE(ends_with_ignoring_case("OLP", ".OLP"));
  EXPECT_FALSE(ends_with_ignoring_case("quotes.olp.txt", ".OLP"));
  EXPECT_FALSE(ends_with_ignoring_case("quotes.ols", ".OLP"));
  EXPECT_FALSE(ends_with_ignoring_case("", ".OLP"));
}

}  // namespace
}  // namespace olvarine::strings
