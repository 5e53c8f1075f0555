#include "cli/mode_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/program_files.h"

namespace olvarine::cli {

std::string mode_program_path() {
  return platform::private_file_path("olvarine-modes", OLVARINE_MODES_PROGRAM);
}

std::string start_mode_program(const std::string& program_name,
                               const std::vector<std::string>& parameters) {
  const std::string path = mode_program_path();
  std::vector<char*> arguments;
  arguments.reserve(parameters.size() + 2);
  arguments.push_back(const_cast<char*>(program_name.c_str()));
  for (const std::string& parameter : parameters) {
    arguments.push_back(const_cast<char*>(parameter.c_str()));
  }
  arguments.push_back(nullptr);
  ::execv(path.c_str(), arguments.data());
  return "cannot start the command-line modes: " + path + ": " + std::strerror(errno);
}

}  // namespace olvarine::cli
