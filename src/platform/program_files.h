// Where the program's own files lie: the folder of the running program, and the private files
// that it loads (its PDF module, its command-line modes' module), which the build leaves beside
// the program and an installation keeps under its prefix.
#pragma once

#include <string>
#include <string_view>

namespace olvarine::platform {

// The folder of the running program's file, without a final slash; "" where it cannot be read.
std::string running_program_folder();

// A private file of the program: file beside the running program where it lies there (a build
// folder), else path_under_prefix from the installation's prefix, the folder above the program's.
std::string private_file_path(std::string_view file, std::string_view path_under_prefix);

}  // namespace olvarine::platform
