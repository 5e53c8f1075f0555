// The small string operations of the whole program: quotation fitting, the entry screens, the
// status lines, the line editor and the writers. They work on short strings of up to 255
// characters; only upper_case changes its argument.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olvarine::strings {

// The text with every space removed.
std::string remove_spaces(std::string_view text);

// The text with every run of the character c shortened to one c.
std::string collapse_doubles(std::string_view text, char c);

// Left-justified: c appended up to the width, or the first `width` characters.
std::string pad_right(std::string_view text, int width, char c);

// Right-justified: c put in front up to the width, or the last `width` characters.
std::string pad_left(std::string_view text, int width, char c);

// Centred: (width - length) div 2 fill characters before the text, the rest after it, so an odd
// leftover goes to the right; a text as long as the width or longer gives its first `width`.
std::string centre_in_width(std::string_view text, int width, char c);

// Turns "a".."z" into "A".."Z" in place; every other character stays.
void upper_case(std::string& text);

// The text without its trailing copies of c.
std::string trim_right(std::string_view text, char c);

// True when every character is a space, and for the empty text.
bool is_blank(std::string_view text);

// The number in decimal, right-aligned in at least `width` columns.
std::string number_to_text(std::int16_t number, int width);

// n copies of c, as long as a screen row at most: more than 80 gives a single c, 0 or less an
// empty string.
std::string repeat_character(char c, int n);

}  // namespace olvarine::strings
