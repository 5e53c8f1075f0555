/*
 * Measures standard output's width in columns: the terminal query gathers what the system reports,
 * and a separate function that makes no system calls picks between that, COLUMNS and the default.
 */
#include "platform/output_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace olvarine::platform {

std::optional<int> output_terminal_width() {
  if (isatty(STDOUT_FILENO) == 0) return std::nullopt;
  winsize size{};
  // A terminal that keeps no size (a serial line, some recorders) reports 0 columns.
  const int reported = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  return terminal_width_of(reported, std::getenv("COLUMNS"));
}

int terminal_width_of(int reported_columns, const char* columns_variable) {
  if (reported_columns > 0) return reported_columns;
  if (columns_variable != nullptr) {
    const char* end = columns_variable + std::strlen(columns_variable);
    int columns = 0;
    auto [stop, error] = std::from_chars(columns_variable, end, columns);
    // The whole value must be a positive number: "120" gives 120, while "120x" stops short of the
    // end and "0" is not positive, so both give the default.
    if (error == std::errc() && stop == end && columns > 0) return columns;
  }
  return kDefaultTerminalWidth;
}

}  // namespace olvarine::platform
