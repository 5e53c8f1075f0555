// Whether the standard output goes to a terminal, and how wide it is: the command-line modes lay
// out what they print for a person reading a terminal, and keep to plain lines for a program
// reading a pipe or a file.
#pragma once

#include <optional>

namespace olvarine::platform {

// The width taken when neither the terminal nor the environment tells one.
inline constexpr int kDefaultTerminalWidth = 80;

// The columns of the terminal that the standard output goes to, or nothing when it goes to no
// terminal: as the terminal reports them, else as COLUMNS says, else kDefaultTerminalWidth.
std::optional<int> output_terminal_width();

// The width from the columns the terminal reported (0 when it reported none) and the value of
// COLUMNS (null when it is not set): the first of them that is a positive number, else
// kDefaultTerminalWidth.
int terminal_width_of(int reported_columns, const char* columns_variable);

}  // namespace olvarine::platform
