#include "shell/title_art.h"

namespace olvarine::shell {
namespace {

// Drawn with '#' for the full block (219) and ':' for the light shade (176) that each stroke casts
// one cell down and to the right.
constexpr std::array<std::string_view, kLogoRows> kLogo = {
    "  ####         #           #  #               #        #      ",
    "  #:::#         :          #: #:               :       #:     ",
    "  #### : # ##  #  ###    ###: #:  ##   #   #  #   ###  #: #   ",
    "  #:::#  ## :: #: #::#  # :#: #: ####  #:# #: #: # ::: ### :  ",
    "  #:  #: #::   #: #: #: #: #: #: #:::: #:#:#: #: #:    #:#:   ",
    "  #### : #:    #: #: #:  ###: #:  ###   # # : #:  ###  #: #   ",
    "   ::::   :     :  :  :   :::  :   :::   : :   :   :::  :  :  ",
};

// One row per line, '#' for the full block. Every glyph but N is 8 wide; N is 7 so that it ends
// before the last column of E, which follows it closely on the title line.
constexpr std::array<std::array<std::string_view, kGlyphRows>, kGlyphCount> kGlyphs = {{
    {" #####  ", "##   ## ", "##   ## ", "##   ## ", "##   ## ", "##   ## ", " #####  "},
    {"##      ", "##      ", "##      ", "##      ", "##      ", "##      ", "####### "},
    {"##   ## ", "##   ## ", "##   ## ", "##   ## ", " ## ##  ", "  ###   ", "   #    "},
    {"  ###   ", " ## ##  ", "##   ## ", "##   ## ", "####### ", "##   ## ", "##   ## "},
    {"######  ", "##   ## ", "##   ## ", "######  ", "## ##   ", "##  ##  ", "##   ## "},
    {"######  ", "  ##    ", "  ##    ", "  ##    ", "  ##    ", "  ##    ", "######  "},
    {"##  ## ", "### ## ", "### ## ", "###### ", "## ### ", "## ### ", "##  ## "},
    {"####### ", "##      ", "##      ", "######  ", "##      ", "##      ", "####### "},
}};

std::string to_code_page(std::string_view drawing) {
  std::string text(drawing);
  for (char& c : text) {
    if (c == '#') c = '\xDB';
    if (c == ':') c = '\xB0';
  }
  return text;
}

}  // namespace

std::string logo_row(int row) {
  if (row < 1 || row > kLogoRows) return std::string(kLogoWidth, ' ');
  return to_code_page(kLogo[static_cast<std::size_t>(row - 1)]);
}

std::string title_glyph(int letter) {
  if (letter < 1 || letter > kGlyphCount) return {};
  std::string glyph;
  for (std::string_view row : kGlyphs[static_cast<std::size_t>(letter - 1)]) glyph += row;
  return to_code_page(glyph);
}

int title_glyph_width(int letter) {
  return static_cast<int>(title_glyph(letter).size()) / kGlyphRows;
}

}  // namespace olvarine::shell
