// The pictures of the title screens: the maker's logo and the eight block glyphs of the product
// name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace olvarine::shell {

inline constexpr int kLogoRows = 7;
inline constexpr int kLogoWidth = 62;  // the inside of the logo panel
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphCount = 8;

// Row `row` (1..7) of "Brindlewick" in block letters, 62 characters of code page 437.
std::string logo_row(int row);

// Glyph `letter` (1..8, the letters of OLVARINE in order): its 7 rows one after another, so its
// length is 7 times its width. Code page 437.
std::string title_glyph(int letter);
int title_glyph_width(int letter);

}  // namespace olvarine::shell
