// The modes beside the full-screen program: each is named by the first parameter, prints to the
// standard output (errors to the standard error, one line each), never starts the terminal, and
// returns the program's exit code.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace olvarine::cli {

// The exit code of the mode that the parameters (without the program's name) ask for, or nothing
// when they ask for none and the full-screen program runs.
std::optional<int> run_command_line_mode(const std::vector<std::string>& parameters);

}  // namespace olvarine::cli
