// Where the tests find what the build made: the program, its PDF module, the test programs' helpers
// and the shipped puzzles. They are looked for at run time, in the build folder: the one that
// OLVARINE_BUILD_DIR names, or else the nearest folder above the running test program that holds
// CMakeCache.txt. So a test program run by hand finds them as it does under ctest, and compiling a
// test waits for nothing that the build links.
#pragma once

#include <string>
#include <string_view>

namespace olvarine::testing {

// The build folder, or "" where none is found.
std::string build_folder();

// A file made by the build, by its path inside the build folder ("classics/classics.olp").
std::string built_file(std::string_view path_in_build);

// The built program; OLVARINE_BINARY names another one to test (an installed program, say).
std::string built_program();

}  // namespace olvarine::testing
