// Starts the program on the terminal: the check of the program's own file, the printer channel, the
// terminal console; turns a run-time error into its one-line report. A command-line mode (--check
// ...) runs first, in the modes' module, whose file is checked before it is loaded. --help and
// --version, as the first parameter (the reader switch aside), answer on the standard output
// instead. A play file named on the command line is looked at before the terminal is touched, and
// the program then starts on its puzzles; a word that is neither a switch nor a play file's name,
// but names something, is refused there too.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/mode_options.h"
#include "cli/mode_program.h"
#include "cli/play_file_argument.h"
#include "cli/reader_switch.h"
#include "platform/printer.h"
#include "platform/program_files.h"
#include "platform/run_time_error.h"
#include "platform/self_check.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_restore.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "strings/visible_text.h"

// Where the manual page lies from the installation's prefix, the folder above the program's own.
#ifndef OLVARINE_MANUAL_PAGE
#define OLVARINE_MANUAL_PAGE "share/man/man6/olvarine.6"
#endif

// In a build with the address sanitizer: fontconfig keeps the patterns of the fonts that cairo
// chose for a PDF sheet to the end of the program, where the leak checker, which cannot follow
// them into the libraries that the modes' module loads through the PDF module, would call them
// lost. The program's own allocations are checked in full.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitNotATerminal = 1;
constexpr int kExitRunTimeError = 2;
constexpr int kExitOtherFailure = 3;
constexpr int kExitDamagedProgram = 4;

// The forms of the command line: what a refused word is answered with, and the head of the help.
constexpr char kSynopsis[] =
    "Usage: olvarine [--reader] [/nl] [FILE.OLP]\n"
    "       olvarine --check FILE [--words LIST]\n"
    "       olvarine --build FILE NAME\n"
    "       olvarine --sheet FILE N [--solution] [--pdf OUT.pdf] [--paper a4|letter]\n"
    "                [--per-page 2]\n"
    "       olvarine --export FILE N OUT.ipuz|OUT.jpz\n"
    "       olvarine --export FILE all FOLDER [--format ipuz|jpz]\n";

constexpr char kUsage[] =
    "Drop-quote acrostics to solve, and a puzzle editor to make them, in the terminal.\n"
    "\n"
    "  /nl        skip the title banner (exactly so, in lower case)\n"
    "  --reader   for a screen reader or braille display: the cursor follows the focus and a\n"
    "             line below the screen (80 x 26 needed) says what changed; also\n"
    "             OLVARINE_READER=1\n"
    "  FILE.OLP   play the puzzles of this play file; its folder becomes the current one\n"
    "  --check    check the puzzles of a quotation list, a source file or a play file: fit,\n"
    "             layout, phrase length and other readings (word list /usr/share/dict/words\n"
    "             unless --words names one); one tab-separated line a puzzle\n"
    "  --build    make NAME.ols and NAME.OLP from a quotation list, as the editor would\n"
    "  --sheet    print puzzle N (or all) of a play or source file as a text sheet, or\n"
    "             with --pdf as a PDF (two puzzles a page with --per-page 2); --solution\n"
    "             shows it solved. For example:\n"
    "               olvarine --sheet quotes.olp 3 | lp\n"
    "               olvarine --sheet quotes.olp all --pdf quotes.pdf\n"
    "  --export   write puzzle N of a play or source file as a crossword file that other\n"
    "             solvers open, ipuz or JPZ by OUT's extension; all of them into a folder,\n"
    "             one file each. For example:\n"
    "               olvarine --export quotes.olp 3 quote3.ipuz\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Keys: arrows, Enter, Esc; in play Space, F1 help, F2 reset, F5 train, F6 cheat, F7 auto, F9 "
    "save\n"
    "Files, in the current directory: NAME.OLP play files, NAME.ols source files.\n";

// The installed manual page beside this program, or nothing when the program runs from elsewhere
// (a build folder).
std::string installed_manual_page() {
  std::string path = olvarine::platform::running_program_folder();
  std::size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos) return {};
  path.erase(slash);
  path += "/" OLVARINE_MANUAL_PAGE;
  for (const std::string& page : {path, path + ".gz"}) {  // the Debian package's is compressed
    if (access(page.c_str(), R_OK) == 0) return page;
  }
  return {};
}

void print_usage(std::FILE* out) {
  std::fputs(kSynopsis, out);
  std::fputs(kUsage, out);
  std::string page = installed_manual_page();
  std::fprintf(out, "Manual: man 6 olvarine%s\n", page.empty() ? "" : (" (" + page + ")").c_str());
  std::fputs("        in a source tree, before installing: man -l doc/olvarine.6\n", out);
}

// A name in the line may come from anywhere (a file manager passes what it has): its control
// characters are shown, never written.
void report(const std::string& line) {
  std::fprintf(stderr, "olvarine: %s\n", olvarine::strings::visible_text(line).c_str());
}

int run(const std::vector<std::string>& parameters, const std::string& play_file, bool reader) {
  olvarine::platform::TerminalConsole console;
  olvarine::program::Program program(console, parameters);
  if (reader) program.screen.turn_reader_on();
  program.printer =
      olvarine::platform::printer_of_this_system(std::getenv(olvarine::platform::kPrinterVariable));
  return olvarine::shell::run_program(program, play_file);
}

}  // namespace

int main(int argc, char** argv) {
  const olvarine::cli::ReaderChoice reader = olvarine::cli::take_reader_switch(
      std::vector<std::string>(argv + 1, argv + argc), std::getenv(olvarine::cli::kReaderVariable));
  const std::vector<std::string>& parameters = reader.parameters;
  // A mode runs in the modes' module, whose file is checked before it is loaded: this file's code
  // does no more for it than to load the module.
  if (olvarine::cli::asks_for_a_mode(parameters)) {
    olvarine::cli::ModeOutcome mode =
        olvarine::cli::run_mode_module(parameters, kExitDamagedProgram);
    if (!mode.problem.empty()) report(mode.problem);
    return mode.exit_code;
  }
  std::string damage =
      olvarine::platform::check_program_file(olvarine::platform::kRunningProgramFile);
  if (!damage.empty()) {
    report(damage + "; install the program again");
    return kExitDamagedProgram;
  }
  if (!parameters.empty() && parameters.front() == "--help") {
    print_usage(stdout);
    return kExitSuccess;
  }
  if (!parameters.empty() && parameters.front() == "--version") {
    std::fputs("olvarine " OLVARINE_VERSION "\n", stdout);
    return kExitSuccess;
  }
  // A mistyped switch or a name that is no play file would otherwise be passed over, and the
  // title screens shown, for nothing.
  if (std::optional<std::string> problem = olvarine::cli::refused_parameter(parameters)) {
    report(*problem);
    std::fputs(kSynopsis, stderr);
    return kExitRunTimeError;
  }
  std::string play_file;
  if (std::optional<std::string> named = olvarine::cli::named_play_file(parameters)) {
    olvarine::cli::PlayFileCheck check = olvarine::cli::check_play_file(*named);
    if (!check.playable()) {
      report(check.problem);
      return kExitRunTimeError;
    }
    play_file = check.name;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    report("standard input and output must be a terminal");
    return kExitNotATerminal;
  }
  try {
    return run(parameters, play_file, reader.on);
  } catch (const olvarine::platform::QuitFromTooSmallTerminal&) {
    olvarine::platform::restore_terminal();
    return kExitSuccess;
  } catch (const olvarine::platform::RunTimeError& error) {
    olvarine::platform::restore_terminal();
    std::fprintf(
        stderr, "%s\n",
        olvarine::strings::visible_text(olvarine::platform::run_time_error_report(error)).c_str());
    return kExitRunTimeError;
  } catch (const std::exception& error) {
    olvarine::platform::restore_terminal();
    report(error.what());
    return kExitOtherFailure;
  }
}
