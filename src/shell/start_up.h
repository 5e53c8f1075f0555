// The program's entry point and outermost loop: start-up, the title screens, the main menu and the
// closing screen.
#pragma once

#include <string>

#include "program/program.h"

namespace olvarine::shell {

// Runs the whole program on program.screen and returns its exit code (0). Given a play file (found
// playable before), its folder becomes the current folder for the whole run, and after the title
// screens the player is offered that file's puzzles before the main menu.
int run_program(program::Program& program, const std::string& play_file = "");

}  // namespace olvarine::shell
