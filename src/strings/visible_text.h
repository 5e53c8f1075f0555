// Text that came from a file or a name, made safe to write to a terminal or an error stream: what
// a terminal would act on or hide shows as an escape instead of reaching it.
#pragma once

#include <string>
#include <string_view>

namespace olvarine::strings {

// The text with every character that is not shown as itself written visibly: a control byte of
// ASCII (C0, DEL) or a byte that is not part of well-formed UTF-8 as "\x1b", a C1 control
// (U+0080..U+009F) or a character that turns the direction of the text (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069) as "\u202e". Everything else, the backslash among it, stays.
std::string visible_text(std::string_view text);

}  // namespace olvarine::strings
