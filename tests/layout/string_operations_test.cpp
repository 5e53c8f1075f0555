/*
 * Pins down the edge cases of the text helpers: runs of spaces at either end, widths too small or
 * negative, and bytes outside ASCII.
 */
#include "layout/string_operations.h"

#include <gtest/gtest.h>

#include <string>

namespace olvarine::layout {
namespace {

TEST(StringOperationsTest, RemoveSpacesDropsEverySpace) {
  EXPECT_EQ(remove_spaces(" TWO  WORDS "), "TWOWORDS");
  EXPECT_EQ(remove_spaces("   "), "");
}

TEST(StringOperationsTest, CollapseDoublesLeavesOneOfEachRun) {
  EXPECT_EQ(collapse_doubles("A   B", ' '), "A B");
  EXPECT_EQ(collapse_doubles("  A B  ", ' '), " A B ");
  // The last two dashes are parted by a space, so they are separate runs and both stay.
  EXPECT_EQ(collapse_doubles("--A---B- -", '-'), "-A-B- -");
}

struct PadCase {
  const char* text;
  int width;
  char fill;
  const char* right;
  const char* left;
  const char* centred;
};

// Text that is too long keeps its start in pad_right and centre_in_width but its end in pad_left;
// a width of zero or less gives an empty string.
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
  for (const PadCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(pad_right(c.text, c.width, c.fill), c.right);
    EXPECT_EQ(pad_left(c.text, c.width, c.fill), c.left);
    EXPECT_EQ(centre_in_width(c.text, c.width, c.fill), c.centred);
  }
}

TEST(StringOperationsTest, UpperCaseChangesOnlyLowerCaseLetters) {
  std::string text = "Don't stop-me now! az AZ \x82\x94";
  // Works in place, hence the local string.
  upper_case(text);
  EXPECT_EQ(text, "DON'T STOP-ME NOW! AZ AZ \x82\x94");
}

}  // namespace
}  // namespace olvarine::layout
