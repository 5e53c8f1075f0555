#include "cli/command_line.h"

#include <string_view>

#include "cli/build_mode.h"
#include "cli/check_mode.h"
#include "cli/sheet_mode.h"

namespace olvarine::cli {

namespace {

// One mode: the option that names it and the function that runs it on the parameters after it.
struct Mode {
  std::string_view option;
  int (*run)(const std::vector<std::string>& arguments);
};

// The modes, one row each.
constexpr Mode kModes[] = {
    {"--check", run_check},
    {"--build", run_build},
    {kSheetOption, run_sheet_mode},
};

}  // namespace

std::optional<int> run_command_line_mode(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return std::nullopt;
  for (const Mode& mode : kModes) {
    if (mode.run == nullptr || parameters.front() != mode.option) continue;
    return mode.run(std::vector<std::string>(parameters.begin() + 1, parameters.end()));
  }
  return std::nullopt;
}

}  // namespace olvarine::cli
