// The command-line modes run in a program of their own, which the full-screen program becomes
// (the same process, the parameters passed on) when its first parameter names a mode. So the
// modes' code, and the formats, the word list and the sheets that only they use, are never
// mapped, checked or paged in when the full-screen program starts.
#pragma once

#include <string>
#include <vector>

namespace olvarine::cli {

// The modes' program: olvarine-modes beside the running program (a build folder), or in the
// installation's private folder.
std::string mode_program_path();

// Replaces this process with the modes' program, run on the parameters (without the program's
// name) with program_name as its name. Returns only when it cannot be started, with why.
std::string start_mode_program(const std::string& program_name,
                               const std::vector<std::string>& parameters);

}  // namespace olvarine::cli
