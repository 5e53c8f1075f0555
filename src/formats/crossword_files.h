// The crossword of a drop quote written as an ipuz file (JSON) or a JPZ file (the crossword
// applet's XML), in UTF-8, with every text escaped so that neither format reads it as markup.
#pragma once

#include <string>
#include <string_view>

#include "formats/crossword_grid.h"

namespace olvarine::formats {

// The kinds an ipuz file of ours names: the crossword first, as the least specific, then ours.
inline constexpr std::string_view kIpuzCrosswordKind = "http://ipuz.org/crossword#1";
inline constexpr std::string_view kIpuzDropQuoteKind = "http://olvarine.org/ipuz/dropquote#1";

// The text as a JSON string, quotes included: the quote, the backslash and every control
// character escaped.
std::string json_string(std::string_view text);
// The text as XML character data or an attribute's value: & < > " ' as entities, and a control
// character (which XML 1.0 cannot hold) as a space.
std::string xml_text(std::string_view text);

std::string ipuz_text(const CrosswordGrid& grid);
std::string jpz_text(const CrosswordGrid& grid);

}  // namespace olvarine::formats
