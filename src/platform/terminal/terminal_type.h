// Whether the terminal named by TERM is one the program can draw its screen on.
#pragma once

#include <string>

namespace olvarine::platform {

// Looks the terminal type up without sending the terminal anything: "" when the program can use
// it, otherwise one line that says what is missing.
std::string terminal_type_fault();

// Whether the program runs in GNU screen, from the environment: STY, which screen sets for the
// programs in its windows, or a TERM of screen's own (screen, screen-256color, screen.xterm...)
// where tmux, which uses the same names, is not the one around the program. While any mouse
// tracking is on, screen holds a lone Esc back until the next key arrives, so there the program
// leaves the mouse off and Esc acts at once.
bool runs_in_gnu_screen(const char* term, const char* sty, const char* tmux);

}  // namespace olvarine::platform
