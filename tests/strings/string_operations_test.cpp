/*
 * Checks the text helpers on plain strings, above all at their edges: empty text, widths of zero
 * or less, odd leftovers and bytes beyond ASCII. The helpers return new strings, except
 * upper_case, which changes its argument in place.
 */
#include "strings/string_operations.h"

#include <gtest/gtest.h>

#include <string>

namespace olvarine::strings {
namespace {

TEST(StringOperationsTest, RemoveSpacesDropsEverySpace) {
  EXPECT_EQ(remove_spaces(" TWO  WORDS "), "TWOWORDS");
  EXPECT_EQ(remove_spaces("   "), "");
}

TEST(StringOperationsTest, CollapseDoublesLeavesOneOfEachRun) {
  EXPECT_EQ(collapse_doubles("A   B", ' '), "A B");
  EXPECT_EQ(collapse_doubles("  A B  ", ' '), " A B ");
  // Only neighbours count as a run: the three dashes shrink to one, but the last two stay because
  // a space parts them.
  EXPECT_EQ(collapse_doubles("--A---B- -", '-'), "-A-B- -");
}

// The last three fields are the results expected of pad_right, pad_left and centre_in_width for
// the same text, width and fill.
struct PadCase {
  const char* text;
  int width;
  char fill;
  const char* right;
  const char* left;
  const char* centred;
};

TEST(StringOperationsTest, PaddingJustifiesOrCuts) {
  const PadCase cases[] = {
      {"ABCDE", 3, ' ', "ABC", "CDE", "ABC"},
      {"AB", 5, ' ', "AB   ", "   AB", " AB  "},  // an odd leftover goes to the right
      {"AB", 6, '*', "AB****", "****AB", "**AB**"},
      {"ABC", 3, ' ', "ABC", "ABC", "ABC"},
      {"", 2, '.', "..", "..", ".."},
      {"ABC", 0, ' ', "", "", ""},
      {"ABC", -4, ' ', "", "", ""},
  };
  // When the text is too long, pad_left keeps its end ("CDE" of "ABCDE" in 3), while the other two
  // keep its start.
  for (const PadCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(pad_right(c.text, c.width, c.fill), c.right);
    EXPECT_EQ(pad_left(c.text, c.width, c.fill), c.left);
    EXPECT_EQ(centre_in_width(c.text, c.width, c.fill), c.centred);
  }
}

TEST(StringOperationsTest, UpperCaseChangesOnlyLowerCaseLetters) {
  std::string text = "Don't stop-me now! az AZ \x82\x94";
  upper_case(text);
  EXPECT_EQ(text, "DON'T STOP-ME NOW! AZ AZ \x82\x94");
}

TEST(StringOperationsTest, TrimRightIsBlankAndNumberToText) {
  EXPECT_EQ(trim_right("AB  C   ", ' '), "AB  C");
  EXPECT_EQ(trim_right("   ", ' '), "");
  EXPECT_EQ(trim_right("", ' '), "");
  EXPECT_EQ(trim_right("  AB", ' '), "  AB");
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank("    "));
  EXPECT_FALSE(is_blank("  .  "));
  EXPECT_EQ(number_to_text(7, 2), " 7");
  EXPECT_EQ(number_to_text(29, 2), "29");
  // The width is a minimum, so a longer number keeps all its digits.
  EXPECT_EQ(number_to_text(500, 2), "500");
  EXPECT_EQ(number_to_text(-5, 4), "  -5");
  EXPECT_EQ(number_to_text(0, 0), "0");
}

TEST(StringOperationsTest, RepeatedCharacterBeyond80IsASingleCharacter) {
  EXPECT_EQ(repeat_character('x', 80).size(), 80u);
  // One past the limit falls to a single character, not to a run cut at 80.
  EXPECT_EQ(repeat_character('x', 81), "x");
  EXPECT_EQ(repeat_character('x', 0), "");
}

}  // namespace
}  // namespace olvarine::strings
