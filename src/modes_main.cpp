// The module of the command-line modes (--check, --build, --sheet, --export), which olvarine
// loads, once it has checked the module's file, when its first parameter names one. Its one entry
// runs the mode and returns the mode's exit code; nothing thrown leaves it.
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "cli/mode_program.h"

namespace {

constexpr int kExitOtherFailure = 3;

}  // namespace

extern "C" [[gnu::visibility("default")]] int olvarine_run_mode(int count,
                                                                const char* const* parameters) {
  static_assert(std::is_same_v<decltype(&olvarine_run_mode), olvarine::cli::RunMode>);
  try {
    if (std::optional<int> exit_code = olvarine::cli::run_command_line_mode(
            std::vector<std::string>(parameters, parameters + count))) {
      return *exit_code;
    }
    olvarine::cli::report_error("no command-line mode was named: olvarine --help names them");
    return olvarine::cli::kExitUnreadable;
  } catch (const std::exception& error) {
    olvarine::cli::report_error(error.what());
    return kExitOtherFailure;
  } catch (...) {
    // Nothing may unwind into the program, whose C++ runtime is another one.
    olvarine::cli::report_error("the command-line mode failed");
    return kExitOtherFailure;
  }
}
