// The built program on a real terminal printing the request form from the other-programs screen:
// to a file named by OLVARINE_PRINTER, through the spooler's lp, with no printer at all, and to a
// printer that fails part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr char kOtherProgramsTitle[] = " EVALUATION  PROGRAMS ";

std::string file_content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string request_form_fixture() {
  return file_content(std::string(OLVARINE_FIXTURE_DIR) + "/request_form.prn");
}

ProgramRun program_run(std::vector<std::pair<std::string, std::string>> environment) {
  ProgramRun run = olvarine_run();
  run.environment = std::move(environment);
  return run;
}

// From the maker screen to the other-programs screen, where `key` is pressed.
void press_on_other_programs(TerminalHarness& terminal, char key) {
  open_main_menu(terminal);
  terminal.send_character('4');
  ASSERT_TRUE(terminal.wait_for_row_text(1, kOtherProgramsTitle)) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_character(static_cast<std::uint32_t>(key));
}

bool first_port_present() {
  struct stat port {};
  return ::stat("/dev/lp0", &port) == 0;
}

TEST(PrintingRun, TheNamedFileGetsTheFormAppended) {
  TemporaryDirectory folder;
  const std::string printed = folder.path() + "/printed.prn";
  std::ofstream(printed, std::ios::binary) << "earlier\r\n";
  TerminalHarness terminal(program_run({{"OLVARINE_PRINTER", printed}}));
  press_on_other_programs(terminal, 'y');
  quit_from_main_menu(terminal);
  EXPECT_EQ(file_content(printed), "earlier\r\n" + request_form_fixture());
}

TEST(PrintingRun, TheSpoolersLpGetsTheFormOnItsStandardInput) {
  if (first_port_present()) GTEST_SKIP() << "a parallel port here would be tried first";
  TemporaryDirectory folder;
  const std::string bin = folder.path() + "/bin";
  ::mkdir(bin.c_str(), 0755);
  std::ofstream(bin + "/lpstat") << "#!/bin/sh\necho 'system default destination: desk'\n";
  std::ofstream(bin + "/lp") << "#!/bin/sh\necho \"$@\" > '" << folder.path()
                             << "/arguments'\n/bin/cat > '" << folder.path() << "/job'\n";
  ::chmod((bin + "/lpstat").c_str(), 0755);
  ::chmod((bin + "/lp").c_str(), 0755);
  TerminalHarness terminal(program_run({{"PATH", bin}}));
  press_on_other_programs(terminal, 'Y');
  quit_from_main_menu(terminal);
  // The spooler's text filter reads UTF-8: the stamp box's corners (169 and 170) arrive as such,
  // and the form ends with its form feed.
  std::string expected = request_form_fixture();
  ASSERT_TRUE(expected.ends_with("\x0C\r\n"));
  expected.erase(expected.size() - 2);
  ASSERT_EQ(expected.find("\xA9"), expected.rfind("\xA9"));
  expected.replace(expected.find("\xA9"), 1, "\u2310");
  ASSERT_EQ(expected.find("\xAA"), expected.rfind("\xAA"));
  expected.replace(expected.find("\xAA"), 1, "\u00AC");
  EXPECT_EQ(file_content(folder.path() + "/job"), expected);
  EXPECT_EQ(file_content(folder.path() + "/arguments"), "-s\n");
}

TEST(PrintingRun, ASpoolerThatRefusesTheJobIsToldAndTheMainMenuComesBack) {
  if (first_port_present()) GTEST_SKIP() << "a parallel port here would be tried first";
  TemporaryDirectory folder;
  const std::string bin = folder.path() + "/bin";
  ::mkdir(bin.c_str(), 0755);
  std::ofstream(bin + "/lpstat") << "#!/bin/sh\necho 'system default destination: desk'\n";
  std::ofstream(bin + "/lp") << "#!/bin/sh\n/bin/cat >/dev/null\n"
                                "echo 'lp: Destination \"desk\" is not accepting jobs.' >&2\n"
                                "exit 1\n";
  ::chmod((bin + "/lpstat").c_str(), 0755);
  ::chmod((bin + "/lp").c_str(), 0755);
  TerminalHarness terminal(program_run({{"PATH", bin}}));
  press_on_other_programs(terminal, 'y');
  ASSERT_TRUE(terminal.wait_for_row_text(
      6, "\u2551 lp: Destination \"desk\" is not accepting jobs. \u2551"))
      << terminal.screen_dump();
  CellColours box = terminal.colours(20, 6);
  EXPECT_EQ(box.foreground, 11);  // yellow on red, as every message of the program
  EXPECT_EQ(box.background, 1);
  ASSERT_TRUE(terminal.settle());
  terminal.send_character('x');  // closes the box; the other-programs screen then leaves
  quit_from_main_menu(terminal);
}

TEST(PrintingRun, WithoutAPrinterTheBoxSaysSo) {
  if (first_port_present()) GTEST_SKIP() << "this machine has a parallel port";
  TemporaryDirectory folder;  // an empty PATH: no spooler
  TerminalHarness terminal(program_run({{"PATH", folder.path()}}));
  press_on_other_programs(terminal, 'y');
  ASSERT_TRUE(terminal.wait_for_row_text(13, "the printer is not ready")) << terminal.screen_dump();
  EXPECT_EQ(terminal.character(25, 13), "\u2551");  // the box from column 25
  EXPECT_EQ(terminal.character(26, 13), "t");
  EXPECT_EQ(terminal.character(50, 13), "\u2551");
  CellColours box = terminal.colours(26, 13);
  EXPECT_EQ(box.foreground, 11);  // yellow (PC 14) on red (PC 4) in the terminal's palette
  EXPECT_EQ(box.background, 1);
  terminal.send_character('x');
  quit_from_main_menu(terminal);
}

TEST(PrintingRun, APrinterThatFailsPartWayEndsWithTheRunTimeErrorReport) {
  TemporaryDirectory folder;
  const std::string printed = "lpt";  // in the working folder: the report fits one line
  // The printer file may grow to 1000 bytes, and writing beyond fails rather than ending the
  // program by signal: both are inherited by the program started below.
  constexpr rlim_t kRoom = 1000;
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  limit.rlim_cur = kRoom;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  sighandler_t old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ProgramRun run = program_run({{"OLVARINE_PRINTER", printed}});
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  ::signal(SIGXFSZ, old_handler);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);

  press_on_other_programs(terminal, 'y');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 2);
  // The terminal is given back first; the report follows on the user's screen.
  EXPECT_FALSE(terminal.alternate_screen());
  EXPECT_TRUE(terminal.cursor().visible);
  EXPECT_EQ(terminal.mouse_mode(), VTERM_PROP_MOUSE_NONE);
  EXPECT_TRUE(terminal.wait_for_text("Runtime error 27 (File too large): write to " + printed))
      << terminal.screen_dump();
  EXPECT_EQ(file_content(folder.path() + "/" + printed), request_form_fixture().substr(0, kRoom));
}

}  // namespace
}  // namespace olvarine::testing
