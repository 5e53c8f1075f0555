// The options that name the command-line modes, each the first parameter of its mode. The
// full-screen program knows them only to hand such a command line to the modes' module
// (mode_program.h), which runs them (command_line.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvarine::cli {

inline constexpr char kCheckOption[] = "--check";
inline constexpr char kBuildOption[] = "--build";
inline constexpr char kSheetOption[] = "--sheet";
inline constexpr char kExportOption[] = "--export";
inline constexpr std::string_view kModeOptions[] = {kCheckOption, kBuildOption, kSheetOption,
                                                    kExportOption};

// Whether the parameters (without the program's name) ask for a command-line mode.
inline bool asks_for_a_mode(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return false;
  for (std::string_view option : kModeOptions) {
    if (parameters.front() == option) return true;
  }
  return false;
}

}  // namespace olvarine::cli
