// The sentences of the reader mode, made from what a screen is drawn from: the texts as a reader
// should say them, and the parts of a sentence joined.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace olvarine::screen {

// The text with its runs of blanks made one and its ends trimmed; a title spaced out letter by
// letter ("O L V A R I N E") closed up into its word. Angle brackets, which readers name, go.
std::string spoken_text(std::string_view text);
// The parts, each spoken and ending in a full stop (unless it ends in other punctuation), joined
// by a blank; empty parts are left out.
std::string sentence_of(std::initializer_list<std::string_view> parts);
// "1 letter", "3 letters".
std::string counted(int count, std::string_view thing);
// "3 of 12".
std::string place_in(int place, int count);

}  // namespace olvarine::screen
