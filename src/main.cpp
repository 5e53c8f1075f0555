// Starts the program on the terminal: the check of the program's own file, the printer channel, the
// terminal console; turns a run-time error into its one-line report.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "platform/self_check.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_restore.h"
#include "program/program.h"
#include "shell/start_up.h"

namespace {

constexpr int kExitNotATerminal = 1;
constexpr int kExitRunTimeError = 2;
constexpr int kExitOtherFailure = 3;
constexpr int kExitDamagedProgram = 4;

void report(const std::string& line) { std::fprintf(stderr, "olvarine: %s\n", line.c_str()); }

int run(int argc, char** argv) {
  olvarine::platform::TerminalConsole console;
  olvarine::program::Program program(console, std::vector<std::string>(argv + 1, argv + argc));
  program.printer =
      olvarine::platform::printer_of_this_system(std::getenv(olvarine::platform::kPrinterVariable));
  return olvarine::shell::run_program(program);
}

}  // namespace

int main(int argc, char** argv) {
  std::string damage =
      olvarine::platform::check_program_file(olvarine::platform::kRunningProgramFile);
  if (!damage.empty()) {
    report(damage + "; install the program again");
    return kExitDamagedProgram;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    report("standard input and output must be a terminal");
    return kExitNotATerminal;
  }
  try {
    return run(argc, argv);
  } catch (const olvarine::platform::RunTimeError& error) {
    olvarine::platform::restore_terminal();
    std::fprintf(stderr, "%s\n", olvarine::platform::run_time_error_report(error).c_str());
    return kExitRunTimeError;
  } catch (const std::exception& error) {
    olvarine::platform::restore_terminal();
    report(error.what());
    return kExitOtherFailure;
  }
}
