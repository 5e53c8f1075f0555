// The small string operations of quotation fitting, shared by the entry screens and the status
// lines. They work on short strings of up to 255 characters; only upper_case changes its argument.
#pragma once

#include <string>
#include <string_view>

namespace olvarine::layout {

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

}  // namespace olvarine::layout
