#include "shell/title_screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/writers.h"
#include "shell/recording_console.h"
#include "shell/title_art.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using namespace screen::drawing;
namespace {

class TitleScreensTest : public ::testing::Test {
 protected:
  std::uint8_t attribute(int x, int y) const { return screen.cell_at(x, y)->attribute; }

  RecordingConsole console;
  screen::Screen screen{console};
};

TEST_F(TitleScreensTest, MakerScreenAtStartUp) {
  screen::write_at(screen, {1, 1}, on(kYellow, kRed), "left over from before");
  show_maker_screen(screen, MakerScreen::kAtStart);
  EXPECT_TRUE(testing::screen_matches_golden(screen, "maker_screen_start.txt"));
  EXPECT_EQ(attribute(1, 1), 0x01);  // the pattern
  EXPECT_EQ(attribute(80, 25), 0x01);
  EXPECT_EQ(attribute(8, 4), 0x4F);  // the logo panel
  EXPECT_EQ(attribute(40, 8), 0x4F);
  EXPECT_EQ(attribute(71, 14), 0x4F);
  EXPECT_EQ(attribute(72, 5), 0x00);  // its shadow
  EXPECT_EQ(attribute(73, 15), 0x00);
  EXPECT_EQ(attribute(10, 15), 0x00);
  EXPECT_EQ(attribute(74, 5), 0x01);
  EXPECT_EQ(attribute(25, 17), 0x30);  // the contact box
  EXPECT_EQ(attribute(40, 20), 0x30);
  EXPECT_EQ(attribute(53, 23), 0x30);
  EXPECT_EQ(attribute(26, 24), 0x00);  // its shadow
  EXPECT_EQ(attribute(54, 24), 0x00);
  EXPECT_EQ(attribute(54, 19), 0x00);
  EXPECT_EQ(attribute(54, 18), 0x01);
}

TEST_F(TitleScreensTest, MakerScreenAtTheEndAddsTheNotice) {
  show_maker_screen(screen, MakerScreen::kAtEnd);
  EXPECT_TRUE(testing::screen_matches_golden(screen, "maker_screen_end.txt"));
  EXPECT_EQ(attribute(1, 1), 0x1F);
  EXPECT_EQ(attribute(2, 2), 0x1F);
  EXPECT_EQ(attribute(11, 2), 0x1E);
  EXPECT_EQ(attribute(17, 3), 0x1E);
  EXPECT_EQ(attribute(40, 4), 0x1F);
  EXPECT_EQ(attribute(8, 5), 0x4F);
}

TEST_F(TitleScreensTest, TheBannerEndsWithTheNameInPlace) {
  play_title_banner(screen);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "title_banner_end.txt"));
  EXPECT_EQ(attribute(1, 1) >> 4, 1);  // blue everywhere
  EXPECT_EQ(attribute(5, 9), 0x1F);    // the top of the O, white
  EXPECT_EQ(attribute(69, 15), 0x1F);  // the foot of the E
  EXPECT_EQ(attribute(77, 16), 0x1F);
  EXPECT_EQ(attribute(4, 18), 0x11);  // the scrambled row is blue on blue
  EXPECT_EQ(attribute(76, 24), 0x11);
  EXPECT_EQ(attribute(30, 7), 0x11);  // an erased band
}

TEST_F(TitleScreensTest, TheBannerAnimatesInItsOrderAndTimes) {
  play_title_banner(screen);
  // One frame for each pause and one for the closing wait.
  std::vector<platform::Millis> steps;
  for (std::size_t i = 1; i < console.frames.size(); ++i) {
    steps.push_back(console.frames[i].time - console.frames[i - 1].time);
  }
  std::vector<platform::Millis> expected = {1000};
  for (int i = 0; i < 8; ++i) expected.insert(expected.end(), {200, 300});
  expected.push_back(500);
  expected.insert(expected.end(), 24, 300);
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(console.now() - console.frames.back().time, 2900);

  // The scrambled field: each glyph unfolded on one row from column 10, yellow on blue.
  const platform::ScreenCells& field = console.frames[0].cells;
  for (int letter = 1; letter <= 8; ++letter) {
    std::string glyph = title_glyph(letter);
    for (std::size_t k = 0; k < glyph.size(); ++k) {
      const platform::Cell& cell = cell_of(field, 10 + static_cast<int>(k), 5 + letter);
      EXPECT_EQ(cell.character, static_cast<std::uint8_t>(glyph[k])) << letter << " " << k;
      EXPECT_EQ(cell.attribute, 0x1E);
    }
  }
  // The first band goes (columns 24..30), then N appears at row 18, column 4, in yellow.
  EXPECT_EQ(cell_of(console.frames[1].cells, 24, 6).character, ' ');
  EXPECT_EQ(cell_of(console.frames[1].cells, 30, 13).attribute, 0x11);
  EXPECT_EQ(cell_of(console.frames[1].cells, 31, 6).attribute, 0x1E);
  EXPECT_EQ(cell_of(console.frames[2].cells, 4, 18).character, 219);
  EXPECT_EQ(cell_of(console.frames[2].cells, 4, 18).attribute, 0x1E);
  // Then N blinks, vanishes and stands white at row 9, column 62.
  EXPECT_EQ(cell_of(console.frames[18].cells, 4, 18).attribute, 0x9E);
  EXPECT_EQ(cell_of(console.frames[19].cells, 4, 18).attribute, 0x11);
  EXPECT_EQ(cell_of(console.frames[20].cells, 62, 9).character, 219);
  EXPECT_EQ(cell_of(console.frames[20].cells, 62, 9).attribute, 0x1F);
  EXPECT_EQ(cell_of(console.frames[20].cells, 5, 9).character, ' ');  // O is not there yet
}

TEST(TitleArt, TheArtKeepsToItsSizes) {
  for (int row = 1; row <= kLogoRows; ++row) {
    std::string line = logo_row(row);
    EXPECT_EQ(line.size(), static_cast<std::size_t>(kLogoWidth)) << row;
    for (char c : line) EXPECT_TRUE(c == ' ' || c == '\xDB' || c == '\xB0') << row;
  }
  for (int letter = 1; letter <= kGlyphCount; ++letter) {
    std::string glyph = title_glyph(letter);
    EXPECT_EQ(glyph.size() % kGlyphRows, 0u) << letter;
    EXPECT_LE(title_glyph_width(letter), letter == 7 ? 7 : 8) << letter;
    EXPECT_GT(title_glyph_width(letter), 0) << letter;
  }
}

}  // namespace
}  // namespace olvarine::shell
