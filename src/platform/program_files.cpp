/*
 * Builds paths to private files from the folder of the running executable, found through a
 * symbolic link, preferring a copy beside it.
 */
#include "platform/program_files.h"

#include <unistd.h>

#include <array>

#include "platform/self_check.h"

namespace olvarine::platform {

std::string running_program_folder() {
  std::array<char, 4096> program{};
  ssize_t length = readlink(kRunningProgramFile, program.data(), program.size() - 1);
  // readlink writes no terminating null, so its result sets the length; a failure (-1) leaves the
  // string empty.
  std::string folder(program.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  std::size_t slash = folder.rfind('/');
  folder.erase(slash == std::string::npos ? 0 : slash);
  return folder;
}

std::string private_file_path(std::string_view file, std::string_view path_under_prefix) {
  std::string folder = running_program_folder();
  std::string beside = folder + "/" + std::string(file);
  if (access(beside.c_str(), F_OK) == 0) return beside;
  return folder + "/../" + std::string(path_under_prefix);
}

}  // namespace olvarine::platform
