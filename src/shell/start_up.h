// The program's entry point and outermost loop: start-up, the title screens, the main menu and the
// closing screen.
#pragma once

#include "program/program.h"

namespace olvarine::shell {

// Runs the whole program on program.screen and returns its exit code (0).
int run_program(program::Program& program);

}  // namespace olvarine::shell
