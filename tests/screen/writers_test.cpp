#include "screen/writers.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "support/screen_text.h"

namespace olvarine::screen {
namespace {

class WritersTest : public ::testing::Test {
 protected:
  platform::ScriptedConsole console;
  Screen screen{console};
};

TEST_F(WritersTest, WriteAtRunsPastColumn80OntoTheNextRow) {
  write_at(screen, 79, 1, 14, 1, "ABCD");
  EXPECT_EQ(screen.cell_at(79, 1)->character, 'A');
  EXPECT_EQ(screen.cell_at(80, 1)->character, 'B');
  EXPECT_EQ(screen.cell_at(1, 2)->character, 'C');
  EXPECT_EQ(screen.cell_at(2, 2)->attribute, 0x1E);
}

TEST_F(WritersTest, WriteAtDropsWhatFallsOffTheEndOfTheScreen) {
  write_at(screen, 79, 25, 7, 0, "ABCD");
  EXPECT_EQ(screen.cell_at(80, 25)->character, 'B');
  write_at(screen, -5, 0, 7, 0, "XYZ");  // nothing lands, nothing breaks
  EXPECT_EQ(screen.cell_at(1, 1)->character, ' ');
}

TEST_F(WritersTest, WriteCentredPlacesShortTextAndStartsLongTextAtTheLeft) {
  write_centred(screen, 1, 10, 1, 7, 0, "ABC");
  EXPECT_EQ(screen.cell_at(4, 1)->character, 'A');
  write_centred(screen, 5, 7, 2, 7, 0, "LONGER");
  EXPECT_EQ(screen.row_text(2).substr(4, 6), "LONGER");
}

TEST_F(WritersTest, ClearRegionStopsAtColumn80) {
  write_at(screen, 1, 2, 7, 0, "K");
  clear_region(screen, 75, 1, 200, 1, 15, 4);
  EXPECT_EQ(screen.cell_at(80, 1)->attribute, 0x4F);
  EXPECT_EQ(screen.cell_at(1, 2)->character, 'K');
}

TEST_F(WritersTest, RepeatedCharacterBeyond80IsASingleCharacter) {
  EXPECT_EQ(repeat_character('x', 80).size(), 80u);
  EXPECT_EQ(repeat_character('x', 81), "x");
  EXPECT_EQ(repeat_character('x', 0), "");
}

}  // namespace
}  // namespace olvarine::screen
