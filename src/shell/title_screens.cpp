/*
 * Draws the maker screen and plays the title banner, with the logo and glyphs taken from title_art
 * as code page 437 text. The maker screen is built from back to front: pattern, logo panel,
 * contact box and, at the end of the program, the notice on top. The banner walks the kBannerSteps
 * table twice, first to bring each letter out of the scrambled field, then to move it to its final
 * place. Positions are columns and rows counted from 1, and both screens set a focus before they
 * speak their sentence.
 */
#include "shell/title_screens.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/writers.h"
#include "shell/title_art.h"
#include "strings/string_operations.h"

namespace olvarine::shell {

using namespace screen::drawing;
namespace {

// --- maker screen
constexpr int kPanelColumn = 8;
constexpr int kPanelTop = 4;
constexpr int kPanelRows = 11;
constexpr int kContactColumn = 25;
constexpr int kContactTop = 17;
constexpr int kContactInside = 27;
constexpr std::array<std::string_view, 5> kContactLines = {
    "Brindlewick Software",     "P.O. Box 418",         "Fenwick Hollow, VT 05077",
    "Telephone (802) 555-0142", "Educational software",
};
constexpr std::string_view kNoticeLine1 =
    "To obtain evaluation disks of our other educational programs";
constexpr std::string_view kNoticeLine2 =
    "     complete the Request form available at the Main Menu.";

constexpr char kFullBlock = '\xDB';          // 219
constexpr char kUpperHalfBlock = '\xDF';     // 223
constexpr char kLeftHalfBlock = '\xDD';      // 221
constexpr char kDoubleTopLeft = '\xC9';      // 201
constexpr char kDoubleHorizontal = '\xCD';   // 205
constexpr char kDoubleTopRight = '\xBB';     // 187
constexpr char kDoubleVertical = '\xBA';     // 186
constexpr char kDoubleBottomLeft = '\xC8';   // 200
constexpr char kDoubleBottomRight = '\xBC';  // 188

// The bar is two characters wider than `inside`: the logo's 62 give 64, which from column 8
// reaches column 71.
std::string frame_top(int inside) {
  return kDoubleTopLeft + std::string(static_cast<std::size_t>(inside), kDoubleHorizontal) +
         kDoubleTopRight;
}
std::string frame_bottom(int inside) {
  return kDoubleBottomLeft + std::string(static_cast<std::size_t>(inside), kDoubleHorizontal) +
         kDoubleBottomRight;
}
// The text must already fill the whole inside width, or the right side will not line up with the
// corners.
std::string frame_side(std::string_view inside) {
  return kDoubleVertical + std::string(inside) + kDoubleVertical;
}

void draw_logo_panel(screen::Screen& screen) {
  for (int line = 1; line <= kPanelRows; ++line) {
    std::string text;
    if (line == 1) {
      text = frame_top(kLogoWidth);
    } else if (line == kPanelRows) {
      text = frame_bottom(kLogoWidth);
    } else if (line >= 3 && line <= 9) {
      text = frame_side(logo_row(line - 2));
    } else {
      text = frame_side(std::string(kLogoWidth, ' '));
    }
    screen::write_at(screen, {kPanelColumn, kPanelTop + line - 1}, on(kWhite, kRed), text);
  }
  // The panel's shadow in black: columns 72 and 73 beside it from row 5 down, then row 15 below it
  // from column 10 to 73. These numbers are written out, so moving the panel means changing them
  // too.
  for (int row = 5; row <= 15; ++row)
    screen::write_at(screen, {72, row}, on(kBlack, kBlack), "\xDB\xDB");
  screen::write_at(screen, {10, 15}, on(kBlack, kBlack), std::string(64, kFullBlock));
}

void draw_contact_box(screen::Screen& screen) {
  screen::write_at(screen, {kContactColumn, kContactTop}, on(kBlack, kCyan),
                   frame_top(kContactInside));
  for (std::size_t i = 0; i < kContactLines.size(); ++i) {
    std::string inside = strings::centre_in_width(kContactLines[i], kContactInside, ' ');
    screen::write_at(screen, {kContactColumn, kContactTop + 1 + static_cast<int>(i)},
                     on(kBlack, kCyan), frame_side(inside));
  }
  // The five contact lines stand on rows 18 to 22, which puts the bottom bar on row 23. Another
  // line would need this offset and the shadow below changed.
  screen::write_at(screen, {kContactColumn, kContactTop + 6}, on(kBlack, kCyan),
                   frame_bottom(kContactInside));
  screen::write_at(screen, {26, 24}, on(kBlack, kBlack), std::string(29, kUpperHalfBlock));
  for (int row = 19; row <= 23; ++row) {
    screen::write_at(screen, {54, row}, on(kBlack, kBlack), std::string(1, kLeftHalfBlock));
  }
}

// --- title banner
// How a glyph is drawn: in yellow, in blinking yellow, in the background's blue (which rubs it out)
// or in white.
enum class GlyphMode { kYellow, kBlinkingYellow, kHidden, kWhite };
constexpr Colour kBannerBackground = kBlue;
constexpr int kScrambledRow = 18;
constexpr int kFinalRow = 9;
constexpr std::string_view kTitleSentence = "Olvarine, the title. Press a key.";

// The order in which the letters are taken, with the band of the scrambled field erased before each
// and the places the letter stands first (row 18) and last (row 9).
struct BannerStep {
  int band_column;
  int letter;
  int scrambled_column;
  int final_column;
};
// Each letter and each band occurs once. The bands are 7 columns wide and start at 10, 17, 24 and
// so on to 59, so together they clear columns 10 to 65, the full width of the scrambled field.
constexpr std::array<BannerStep, kGlyphCount> kBannerSteps = {{
    {24, 7, 4, 62},
    {52, 1, 11, 4},
    {38, 6, 20, 52},
    {17, 8, 30, 69},
    {59, 2, 40, 13},
    {45, 4, 50, 33},
    {10, 5, 60, 43},
    {31, 3, 70, 23},
}};

Colours glyph_colours(GlyphMode mode) {
  switch (mode) {
    case GlyphMode::kYellow: return on(kYellow, kBannerBackground);
    case GlyphMode::kBlinkingYellow: return blinking(on(kYellow, kBannerBackground));
    // Blue on the blue background makes the blocks invisible, so drawing a glyph again in the same
    // place rubs it out.
    case GlyphMode::kHidden: return on(kBlue, kBannerBackground);
    case GlyphMode::kWhite: return on(kWhite, kBannerBackground);
  }
  return on(kYellow, kBannerBackground);
}

// Writes the glyph one character at a time, the way the letter builds up on the screen, then rests.
void draw_glyph(screen::Screen& screen, int letter, int x, int y, GlyphMode mode) {
  std::string glyph = title_glyph(letter);
  int width = title_glyph_width(letter);
  Colours colours = glyph_colours(mode);
  for (int j = 1; j <= kGlyphRows; ++j) {
    for (int k = 1; k <= width; ++k) {
      // The glyph's rows are joined end to end, so row j starts at (j - 1) * width. For N, 7 wide,
      // row 2 and column 3 give index 7 + 2 = 9.
      char c = glyph[static_cast<std::size_t>((j - 1) * width + (k - 1))];
      screen::write_at(screen, {x + k - 1, y + j - 1}, colours, std::string(1, c));
    }
  }
  // The rest comes after every drawing. A letter in the second pass is drawn three times and so
  // takes at least 900 ms, all eight about 7 s.
  screen::pause(screen, 300);
}

void erase_band(screen::Screen& screen, int column) {
  // Rows 6 to 13 are the eight lines of the scrambled field, one for each letter, and the blanks
  // are as wide as one band.
  for (int row = 6; row <= 13; ++row)
    screen::write_at(screen, {column, row}, on(kBlue, kBlue), "       ");
  screen::pause(screen, 200);
}

}  // namespace

void show_maker_screen(screen::Screen& screen, MakerScreen when) {
  screen::clear_text_window(screen);
  screen::set_text_colours(screen, on(kWhite, kBlue));
  screen::clear_text_window(screen);
  screen::fill_area(screen, screen::kWholeScreen, on(kBlue, kBlack), screen::kPatternCharacter);
  draw_logo_panel(screen);
  draw_contact_box(screen);
  if (when == MakerScreen::kAtEnd) {
    // The box must come after the logo panel, whose top bar is also on row 4, so that the notice
    // lies over it.
    screen::draw_filled_box(screen, {1, 1, 80, 4}, on(kWhite, kBlue), BoxStyle::kDouble);
    screen::write_centred(screen, 1, 80, 2, on(kYellow, kBlue), kNoticeLine1);
    screen::write_centred(screen, 1, 80, 3, on(kYellow, kBlue), kNoticeLine2);
    // The first column of the centred line: its 60 characters leave 20, half of them before it, so
    // it starts in column 11.
    const int notice_column = (80 - static_cast<int>(kNoticeLine1.size())) / 2 + 1;
    screen.focus_on(notice_column, 2);
    // The notice in full is longer than the line; the focus stands on it for the reader to read.
    screen.say("Olvarine is closing, with a notice of the Request form. Press a key to end.");
    return;
  }
  // The focus stands on the first letter of the maker's name. The + 1 passes the frame side, and
  // the division repeats that of centre_in_width: 20 characters in 27 leave 3 blanks before, so
  // the column is 25 + 1 + 3 = 29.
  screen.focus_on(
      kContactColumn + 1 + (kContactInside - static_cast<int>(kContactLines[0].size())) / 2,
      kContactTop + 1);
  screen.say(screen::sentence_of({"Olvarine, by " + std::string(kContactLines[0]), "Press a key"}));
}

void play_title_banner(screen::Screen& screen) {
  screen::set_text_background(screen, kBannerBackground);
  screen::clear_text_window(screen);
  // Said from the first drawing on, with the focus on the title's row, so that the line never
  // speaks of the maker screen that is gone; a key pressed while the letters move ends the wait.
  screen.focus_on(10, kFinalRow);
  screen.say(std::string(kTitleSentence));
  for (int letter = 1; letter <= kGlyphCount; ++letter) {
    // The seven rows of a glyph are written here as one unbroken line, 56 characters or 49 for N,
    // which is what makes the field look scrambled.
    screen::write_at(screen, {10, 5 + letter}, on(kYellow, kBlue), title_glyph(letter));
  }
  screen::pause(screen, 1000);
  for (const BannerStep& step : kBannerSteps) {
    erase_band(screen, step.band_column);
    draw_glyph(screen, step.letter, step.scrambled_column, kScrambledRow, GlyphMode::kYellow);
  }
  screen::pause(screen, 500);
  for (const BannerStep& step : kBannerSteps) {
    // The blinking and the hidden drawing must use the column of the first pass, or the old letter
    // would stay on row 18 after the white one appears.
    draw_glyph(screen, step.letter, step.scrambled_column, kScrambledRow,
               GlyphMode::kBlinkingYellow);
    draw_glyph(screen, step.letter, step.scrambled_column, kScrambledRow, GlyphMode::kHidden);
    draw_glyph(screen, step.letter, step.final_column, kFinalRow, GlyphMode::kWhite);
  }
  // Just past the last E, which ends in column 76, and one row below the glyphs, which end on row
  // 15.
  screen::write_at(screen, {77, 16}, on(kWhite, kBlue), "tm");
  screen::wait_for_key_with_timeout(screen, 3000);
}

}  // namespace olvarine::shell
