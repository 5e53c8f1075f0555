// The program of the command-line modes (--check, --build, --sheet, --export), which olvarine
// becomes when its first parameter names one: it checks its own file as olvarine does, runs the
// mode and exits with the mode's exit code. It lies among the program's private files and is not
// meant to be started by hand; started so, it says what to run instead.
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "platform/program_files.h"
#include "platform/self_check.h"

namespace {

constexpr int kExitDamagedProgram = 4;

}  // namespace

int main(int argc, char** argv) {
  std::string damage =
      olvarine::platform::check_program_file(olvarine::platform::kRunningProgramFile);
  if (!damage.empty()) {
    olvarine::cli::report_error(olvarine::platform::running_program_folder() +
                                "/olvarine-modes: " + damage + "; install the program again");
    return kExitDamagedProgram;
  }
  if (std::optional<int> exit_code =
          olvarine::cli::run_command_line_mode(std::vector<std::string>(argv + 1, argv + argc))) {
    return *exit_code;
  }
  olvarine::cli::report_error(
      "olvarine-modes runs the command-line modes of olvarine: "
      "olvarine --help names them");
  return olvarine::cli::kExitUnreadable;
}
