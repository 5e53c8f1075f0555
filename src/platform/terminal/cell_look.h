// How one screen cell looks on a terminal: the colours and video attributes for its attribute byte,
// and the character that draws its code page 437 character.
#pragma once

#include <cstdint>

namespace olvarine::platform {

// What the terminal can show: no colours, eight, or sixteen foreground colours.
enum class ColourDepth { kNone, kEight, kSixteen };

// The colour depth and how the colour pairs are numbered. Every foreground on every background
// gets a pair of its own, from first_pair on. Where the terminal has no pair to spare, first_pair
// is 0: pair 0, which curses does not let a program define, then stands for light grey on black,
// and start-up tells curses that those are the terminal's default colours.
struct ColourSetup {
  ColourDepth depth = ColourDepth::kNone;
  int first_pair = 1;
  bool operator==(const ColourSetup&) const = default;
};

// The setup for what curses reports (has_colors, COLORS, COLOR_PAIRS).
ColourSetup colour_setup(bool has_colours, int colours, int colour_pairs);

struct CellLook {
  int pair = 0;          // colour pair (0 without colours)
  bool bold = false;     // a bright foreground where the terminal has only eight colours
  bool blink = false;    // attribute bit 7
  bool reverse = false;  // a light background without colours
  bool hidden = false;   // without colours: the foreground is the background, so nothing shows
};

CellLook cell_look(std::uint8_t attribute, const ColourSetup& setup);

// The curses colour that shows PC colour `colour` (0..15; bright ones only at depth kSixteen).
int curses_colour(int colour, ColourDepth depth);

// The pairs that cell_look hands out are first_pair .. first_pair + pair_count - 1.
int pair_count(const ColourSetup& setup);
struct PairColours {
  int foreground;
  int background;
  bool operator==(const PairColours&) const = default;
};
PairColours pair_colours(int pair, const ColourSetup& setup);

// How a code page 437 character is drawn: as a Unicode character, as a curses line-drawing
// character (value is the acs_map index, 'q' for a horizontal line), or as a plain ASCII character.
struct Glyph {
  enum class Kind { kUnicode, kLineDrawing, kAscii };
  Kind kind;
  char32_t value;
  bool operator==(const Glyph&) const = default;
};
Glyph glyph_for(std::uint8_t code, bool unicode_terminal);

}  // namespace olvarine::platform
