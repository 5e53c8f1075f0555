/*
 * Runs a command-line mode from its module in one pass: find the file, check it, load it, look up
 * the entry by name, call it. A step that fails ends the pass with the caller's damaged exit code
 * and a line for the user.
 */
#include "cli/mode_program.h"

#include <dlfcn.h>

#include "platform/program_files.h"
#include "platform/self_check.h"

namespace olvarine::cli {

std::string mode_module_path() {
  return platform::private_file_path("olvarine-modes.so", OLVARINE_MODES_MODULE);
}

ModeOutcome run_mode_module(const std::vector<std::string>& parameters, int damaged_exit_code) {
  const std::string path = mode_module_path();
  // Checked before dlopen, because loading a library already runs its initialisers.
  if (std::string damage = platform::check_program_file(path); !damage.empty()) {
    return {damaged_exit_code, path + ": " + damage + "; install the program again"};
  }
  // Kept to the end of the program: what the mode registered to run at exit lies in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) {
    return {damaged_exit_code, "cannot load the command-line modes: " + std::string(dlerror()) +
                                   "; install the program again"};
  }
  auto run = reinterpret_cast<RunMode>(dlsym(module, kRunModeName));
  if (run == nullptr) {
    return {damaged_exit_code,
            path + ": not the command-line modes of this program; install the program again"};
  }
  // These pointers borrow from parameters, so they hold only during the call; no null ends the
  // array, so the entry must go by the count.
  std::vector<const char*> arguments;
  arguments.reserve(parameters.size());
  for (const std::string& parameter : parameters) arguments.push_back(parameter.c_str());
  return {run(static_cast<int>(arguments.size()), arguments.data()), ""};
}

}  // namespace olvarine::cli
