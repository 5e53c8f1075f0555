#include "cli/command_line.h"

#include <string_view>

#include "cli/build_mode.h"
#include "cli/check_mode.h"
#include "cli/export_mode.h"
#include "cli/mode_options.h"
#include "cli/sheet_mode.h"
#include "platform/file_being_written.h"

namespace olvarine::cli {

namespace {

// One mode: the option that names it and the function that runs it on the parameters after it.
struct Mode {
  std::string_view option;
  int (*run)(const std::vector<std::string>& arguments);
};

// The modes, one row each.
constexpr Mode kModes[] = {
    {kCheckOption, run_check},
    {kBuildOption, run_build},
    {kSheetOption, run_sheet_mode},
    {kExportOption, run_export_mode},
};

}  // namespace

std::optional<int> run_command_line_mode(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return std::nullopt;
  for (const Mode& mode : kModes) {
    if (parameters.front() != mode.option) continue;
    // A mode that writes files (--build, --sheet --pdf, --export) leaves no temporary file behind
    // when it is stopped, and a write past a file-size limit or into a closed pipe fails and is
    // reported instead of ending the program; the full-screen program installs handlers of its own,
    // which also restore the terminal, so these go in only here.
    platform::remove_files_being_written_on_exit_signals();
    platform::ignore_write_failure_signals();
    return mode.run(std::vector<std::string>(parameters.begin() + 1, parameters.end()));
  }
  return std::nullopt;
}

}  // namespace olvarine::cli
