// The command-line modes live in a module of their own, which the program loads only when its
// first parameter names a mode. So the modes' code, and the formats, the word list and the sheets
// that only they use, are never mapped, checked or paged in when the full-screen program starts.
#pragma once

#include <string>
#include <vector>

namespace olvarine::cli {

// The modes' module: olvarine-modes.so beside the running program (a build folder), or in the
// installation's private folder.
std::string mode_module_path();

// The name of the module's one entry: int (int count, const char* const* parameters), the
// parameters without the program's name; it returns the mode's exit code.
inline constexpr char kRunModeName[] = "olvarine_run_mode";
using RunMode = int (*)(int count, const char* const* parameters);

// How a mode ended: its exit code, or why the module could not be used (the module's file
// checked as the program's own is, then loaded), with the exit code of a damaged program.
struct ModeOutcome {
  int exit_code = 0;
  std::string problem;  // empty when the mode ran
};

// Checks and loads the modes' module and runs the mode that the parameters (without the program's
// name) ask for.
ModeOutcome run_mode_module(const std::vector<std::string>& parameters, int damaged_exit_code);

}  // namespace olvarine::cli
