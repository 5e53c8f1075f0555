// Whether the terminal named by TERM is one the program can draw its screen on.
#pragma once

#include <string>

namespace olvarine::platform {

// Looks the terminal type up without sending the terminal anything: "" when the program can use
// it, otherwise one line that says what is missing.
std::string terminal_type_fault();

}  // namespace olvarine::platform
