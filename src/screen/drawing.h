// The words screens are drawn with: the sixteen PC colours, a colour pair, points and rectangles on
// the 80x25 screen, and the box styles (which are also the frame sets of titled frames).
#pragma once

#include <cstdint>

namespace olvarine::screen {
// A file that draws a lot says "using namespace screen::drawing;" to write kYellow and BoxStyle
// without the namespace.
inline namespace drawing {

// The PC's colours by their numbers: 0..7 serve as foreground and background, 8..15 only as
// foreground.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A foreground on a background, as one cell attribute holds them, and whether the foreground
// blinks.
struct Colours {
  Colour foreground = kLightGrey;
  Colour background = kBlack;
  bool blink = false;

  // background x 16 + foreground, the byte a cell keeps, with bit 7 for blinking.
  constexpr std::uint8_t attribute() const {
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((background & 0x07) << 4) |
                                     (foreground & 0x0F));
  }
  constexpr bool operator==(const Colours&) const = default;
};

// kYellow on kRed reads as on(kYellow, kRed).
constexpr Colours on(Colour foreground, Colour background) {
  return {foreground, background, false};
}
// The same colours with a blinking foreground.
constexpr Colours blinking(Colours colours) {
  colours.blink = true;
  return colours;
}

// A screen position, column first, both counted from 1.
struct Point {
  int x = 1;
  int y = 1;
  constexpr bool operator==(const Point&) const = default;
};

// A rectangle of the screen from its top-left to its bottom-right cell, both included.
struct Rect {
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;
  constexpr int width() const { return x2 - x1 + 1; }
  constexpr int height() const { return y2 - y1 + 1; }
  constexpr bool operator==(const Rect&) const = default;
};

// The frame of a box. The numbers are the ones menu records and tables carry: 0..4 are the frames,
// 5..9 the same frames on a window with a shadow, and any other value is a box drawn with that
// character on every side (box_of_character).
enum class BoxStyle : std::uint8_t {
  kBlank = 0,
  kSingle = 1,
  kDouble = 2,
  kDoubleSides = 3,      // double sides, single top and bottom
  kDoubleTopBottom = 4,  // single sides, double top and bottom
  kBlankShadowed = 5,
  kSingleShadowed = 6,
  kDoubleShadowed = 7,
  kDoubleSidesShadowed = 8,
  kDoubleTopBottomShadowed = 9,
};

// A box drawn with character c on every side.
constexpr BoxStyle box_of_character(char c) {
  return static_cast<BoxStyle>(static_cast<std::uint8_t>(c));
}
// Whether a window of this style gets a shadow.
constexpr bool has_shadow(BoxStyle style) {
  return style >= BoxStyle::kBlankShadowed && style <= BoxStyle::kDoubleTopBottomShadowed;
}
// The frame a style draws: the shadowed styles draw the frame of their unshadowed twin.
constexpr BoxStyle frame_of(BoxStyle style) {
  return has_shadow(style) ? static_cast<BoxStyle>(static_cast<std::uint8_t>(style) - 5) : style;
}

}  // namespace drawing
}  // namespace olvarine::screen
