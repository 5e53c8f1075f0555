#include "platform/terminal/cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace olvarine::platform {
namespace {

// Curses colours: black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7.
TEST(CellLook, PcColoursBecomeCursesColours) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(curses_colour(colour, ColourDepth::kSixteen), expected[colour]) << colour;
    EXPECT_EQ(curses_colour(colour, ColourDepth::kEight), expected[colour & 7]) << colour;
  }
}

TEST(CellLook, SetupFollowsWhatTheTerminalHas) {
  EXPECT_EQ(colour_setup(true, 256, 65536), (ColourSetup{ColourDepth::kSixteen, 1}));
  EXPECT_EQ(colour_setup(true, 16, 128), (ColourSetup{ColourDepth::kSixteen, 0}));
  EXPECT_EQ(colour_setup(true, 8, 64), (ColourSetup{ColourDepth::kEight, 0}));
  EXPECT_EQ(colour_setup(true, 16, 64), (ColourSetup{ColourDepth::kEight, 0}));
  EXPECT_EQ(colour_setup(true, 8, 256), (ColourSetup{ColourDepth::kEight, 1}));
  EXPECT_EQ(colour_setup(false, 0, 0).depth, ColourDepth::kNone);
  EXPECT_EQ(colour_setup(true, 8, 16).depth, ColourDepth::kNone);
}

// Every attribute gets a pair whose colours are its own foreground and background, within the pairs
// the setup defines; bright foregrounds at eight colours are the base colour made bold.
TEST(CellLook, EveryAttributeGetsThePairOfItsColours) {
  for (ColourSetup setup : {colour_setup(true, 256, 65536), colour_setup(true, 16, 128),
                            colour_setup(true, 8, 64), colour_setup(true, 8, 256)}) {
    std::set<int> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
      int foreground = attribute & 15;
      int background = (attribute >> 4) & 7;
      CellLook look = cell_look(static_cast<std::uint8_t>(attribute), setup);
      ASSERT_GE(look.pair, setup.first_pair);
      ASSERT_LT(look.pair, setup.first_pair + pair_count(setup));
      EXPECT_EQ(pair_colours(look.pair, setup),
                (PairColours{curses_colour(foreground, setup.depth),
                             curses_colour(background, setup.depth)}))
          << attribute;
      EXPECT_EQ(look.bold, setup.depth == ColourDepth::kEight && foreground >= 8) << attribute;
      EXPECT_EQ(look.blink, attribute >= 128) << attribute;
      EXPECT_FALSE(look.reverse || look.hidden) << attribute;
      pairs.insert(look.pair);
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), pair_count(setup));
  }
  // Light grey on black is pair 0 where no pair is to spare.
  EXPECT_EQ(cell_look(0x07, colour_setup(true, 8, 64)).pair, 0);
}

TEST(CellLook, WithoutColoursLightBackgroundsAreReverseVideo) {
  ColourSetup mono = colour_setup(false, 0, 0);
  struct Case {
    std::uint8_t attribute;
    bool bold, blink, reverse, hidden;
  };
  const Case cases[] = {
      {0x07, false, false, false, false},  // light grey on black
      {0x0F, true, false, false, false},   // white on black
      {0x70, false, false, true, false},   // black on light grey (board cells)
      {0x1F, true, false, false, false},   // white on blue (framed screens)
      {0x30, false, false, true, false},   // black on cyan (input fields)
      {0x4E, true, false, false, false},   // yellow on red (messages)
      {0x8E, true, true, false, false},    // blinking yellow on black
      {0x00, false, false, false, true},   // black on black shows nothing
      {0x11, false, false, false, true},   // blue on blue
  };
  for (const Case& c : cases) {
    CellLook look = cell_look(c.attribute, mono);
    EXPECT_EQ(look.pair, 0);
    EXPECT_EQ(look.bold, c.bold) << int(c.attribute);
    EXPECT_EQ(look.blink, c.blink) << int(c.attribute);
    EXPECT_EQ(look.reverse, c.reverse) << int(c.attribute);
    EXPECT_EQ(look.hidden, c.hidden) << int(c.attribute);
  }
}

TEST(CellLook, GlyphsInAUnicodeTerminalAreTheCodePageCharacters) {
  EXPECT_EQ(glyph_for(201, true), (Glyph{Glyph::Kind::kUnicode, U'\u2554'}));
  EXPECT_EQ(glyph_for(178, true), (Glyph{Glyph::Kind::kUnicode, U'\u2593'}));
  EXPECT_EQ(glyph_for('A', true), (Glyph{Glyph::Kind::kUnicode, U'A'}));
  EXPECT_EQ(glyph_for(0, true), (Glyph{Glyph::Kind::kUnicode, U' '}));
}

TEST(CellLook, GlyphsElsewhereFallBackToLineDrawingAndAscii) {
  using K = Glyph::Kind;
  struct Case {
    std::uint8_t code;
    Glyph glyph;
  };
  const Case cases[] = {
      {'A', {K::kAscii, U'A'}},       {'~', {K::kAscii, U'~'}},
      {179, {K::kLineDrawing, U'x'}}, {196, {K::kLineDrawing, U'q'}},
      {201, {K::kLineDrawing, U'l'}}, {187, {K::kLineDrawing, U'k'}},
      {200, {K::kLineDrawing, U'm'}}, {188, {K::kLineDrawing, U'j'}},
      {186, {K::kLineDrawing, U'x'}}, {205, {K::kLineDrawing, U'q'}},
      {197, {K::kLineDrawing, U'n'}}, {204, {K::kLineDrawing, U't'}},
      {185, {K::kLineDrawing, U'u'}}, {203, {K::kLineDrawing, U'w'}},
      {202, {K::kLineDrawing, U'v'}}, {218, {K::kLineDrawing, U'l'}},
      {217, {K::kLineDrawing, U'j'}}, {219, {K::kLineDrawing, U'0'}},
      {178, {K::kLineDrawing, U'a'}}, {130, {K::kAscii, U'e'}},
      {165, {K::kAscii, U'N'}},       {0, {K::kAscii, U' '}},
      {1, {K::kAscii, U'?'}},         {235, {K::kAscii, U'?'}},
  };
  for (const Case& c : cases) EXPECT_EQ(glyph_for(c.code, false), c.glyph) << int(c.code);
}

}  // namespace
}  // namespace olvarine::platform
