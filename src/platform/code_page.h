// Code page 437, the PC's character set, as Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olvarine::platform {

// The Unicode character that shows code page 437 character `code`: the usual glyphs for 1..31 and
// 127, a blank for 0.
char32_t cp437_to_unicode(std::uint8_t code);

// Appends the UTF-8 bytes of `code_point` to `out`.
void append_utf8(std::string& out, char32_t code_point);

// A code page 437 string as UTF-8.
std::string cp437_to_utf8(std::string_view text);

}  // namespace olvarine::platform
