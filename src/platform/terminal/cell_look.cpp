#include "platform/terminal/cell_look.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/code_page.h"

namespace olvarine::platform {
namespace {

// The PC numbers its colours blue = 1, green = 2, red = 4; curses has red = 1, green = 2, blue = 4.
constexpr std::array<int, 8> kCursesBaseColour = {0, 4, 2, 6, 1, 5, 3, 7};

int foregrounds_per_background(ColourDepth depth) {
  return depth == ColourDepth::kSixteen ? 16 : 8;
}

// Backgrounds that read as light on a monochrome display, shown there in reverse video.
bool is_light_background(int background) {
  return background == 2 || background == 3 || background == 6 || background == 7;
}

// Line-drawing characters 179..218 by the acs_map index of the single-line shape that stands in for
// them: all double and mixed lines fall back to single lines.
constexpr std::string_view kBoxShapes = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

// Code page 437 characters 128..175 as plain ASCII: accented letters by their base letter.
constexpr std::string_view kUpperHalfAscii = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";

std::optional<char> line_drawing_index(std::uint8_t code) {
  if (code >= 179 && code <= 218) return kBoxShapes[code - 179];
  switch (code) {
    case 176:
    case 177:
    case 178: return 'a';  // shades: checker board
    case 219:
    case 220:
    case 221:
    case 222:
    case 223: return '0';  // blocks
    case 4: return '`';    // diamond
    case 7:
    case 249:
    case 250:
    case 254: return '~';  // bullets
    case 16:
    case 26: return '+';  // right arrows
    case 17:
    case 27: return ',';  // left arrows
    case 24:
    case 30: return '-';  // up arrows
    case 25:
    case 31: return '.';   // down arrows
    case 156: return '}';  // pound sign
    case 227: return '{';  // pi
    case 241: return 'g';  // plus-minus
    case 242: return 'z';  // greater or equal
    case 243: return 'y';  // less or equal
    case 248: return 'f';  // degree
    default: return std::nullopt;
  }
}

}  // namespace

ColourSetup colour_setup(bool has_colours, int colours, int colour_pairs) {
  if (has_colours && colours >= 16 && colour_pairs >= 128) {
    return {ColourDepth::kSixteen, colour_pairs > 128 ? 1 : 0};
  }
  if (has_colours && colours >= 8 && colour_pairs >= 64) {
    return {ColourDepth::kEight, colour_pairs > 64 ? 1 : 0};
  }
  return {ColourDepth::kNone, 0};
}

int curses_colour(int colour, ColourDepth depth) {
  int base = kCursesBaseColour[colour & 7];
  if (colour >= 8 && depth == ColourDepth::kSixteen) return base + 8;
  return base;
}

int pair_count(const ColourSetup& setup) {
  if (setup.depth == ColourDepth::kNone) return 0;
  return 8 * foregrounds_per_background(setup.depth);
}

// Pair numbers run background * per-background + (foreground XOR 7) from first_pair on, so that
// light grey on black comes first (and is pair 0 where it has to be).
PairColours pair_colours(int pair, const ColourSetup& setup) {
  int per_background = foregrounds_per_background(setup.depth);
  int index = pair - setup.first_pair;
  int background = index / per_background;
  int foreground = (index % per_background) ^ 7;
  return {curses_colour(foreground, setup.depth), curses_colour(background, setup.depth)};
}

CellLook cell_look(std::uint8_t attribute, const ColourSetup& setup) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  if (setup.depth == ColourDepth::kNone) {
    look.bold = foreground >= 8;
    look.reverse = is_light_background(background);
    look.hidden = foreground == background;
    return look;
  }
  if (setup.depth == ColourDepth::kEight) {
    look.bold = foreground >= 8;
    foreground &= 7;
  }
  int per_background = foregrounds_per_background(setup.depth);
  look.pair = setup.first_pair + background * per_background + (foreground ^ 7);
  return look;
}

Glyph glyph_for(std::uint8_t code, bool unicode_terminal) {
  if (unicode_terminal) return {Glyph::Kind::kUnicode, cp437_to_unicode(code)};
  if (code >= 32 && code < 127) return {Glyph::Kind::kAscii, code};
  if (std::optional<char> index = line_drawing_index(code)) {
    return {Glyph::Kind::kLineDrawing, static_cast<char32_t>(*index)};
  }
  if (code >= 128 && code < 128 + kUpperHalfAscii.size()) {
    return {Glyph::Kind::kAscii, static_cast<char32_t>(kUpperHalfAscii[code - 128])};
  }
  if (code == 0 || code == 255) return {Glyph::Kind::kAscii, U' '};
  return {Glyph::Kind::kAscii, U'?'};
}

}  // namespace olvarine::platform
