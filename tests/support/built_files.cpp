/*
 * Finds the build folder, and from it the files made there; a variable of the environment that is
 * set but empty counts as unset.
 */
#include "support/built_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace olvarine::testing {

std::string build_folder() {
  if (const char* named = std::getenv("OLVARINE_BUILD_DIR"); named != nullptr && *named != '\0') {
    return named;
  }
  std::error_code error;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without the link there is no place to start from, so the answer is "".
  if (error) return {};
  for (folder = folder.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (std::filesystem::exists(folder / "CMakeCache.txt", error)) return folder.string();
    // The parent of the root is the root itself, so the loop would never end without this break.
    if (folder == folder.root_path()) break;
  }
  return {};
}

std::string built_file(std::string_view path_in_build) {
  const std::string folder = build_folder();
  if (folder.empty()) return std::string(path_in_build);
  return (std::filesystem::path(folder) / path_in_build).string();
}

std::string built_program() {
  if (const char* named = std::getenv("OLVARINE_BINARY"); named != nullptr && *named != '\0') {
    return named;
  }
  return built_file("olvarine");
}

}  // namespace olvarine::testing
