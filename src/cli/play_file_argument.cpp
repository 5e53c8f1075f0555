#include "cli/play_file_argument.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/file_names.h"
#include "files/play_record.h"
#include "strings/string_operations.h"

namespace olvarine::cli {

namespace {

constexpr std::string_view kBannerSwitch = "/nl";
constexpr std::string_view kPlayFileEnding = ".OLP";

bool ends_as_play_file(const std::string& name) {
  if (name.size() < kPlayFileEnding.size()) return false;
  std::string ending = name.substr(name.size() - kPlayFileEnding.size());
  strings::upper_case(ending);
  return ending == kPlayFileEnding;
}

PlayFileCheck refused(const std::string& name, const std::string& why) {
  return {name, "cannot play " + name + ": " + why};
}

// Whether the file's bytes can be read at all: a file the user may not read is refused here, not
// by a run-time error once the screen is up.
int reading_error(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return errno != 0 ? errno : EIO;
  std::fclose(file);
  return 0;
}

}  // namespace

std::optional<std::string> named_play_file(const std::vector<std::string>& parameters) {
  std::size_t at = !parameters.empty() && parameters.front() == kBannerSwitch ? 1 : 0;
  if (at >= parameters.size() || !ends_as_play_file(parameters[at])) return std::nullopt;
  return parameters[at];
}

PlayFileCheck check_play_file(const std::string& name) {
  const std::string stored = files::resolve_name(name);
  struct stat status {};
  if (::stat(stored.c_str(), &status) != 0) return refused(name, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return refused(name, "it is a folder, not a play file");
  if (!S_ISREG(status.st_mode)) return refused(name, "it is not a play file");
  if (int number = reading_error(stored); number != 0)
    return refused(stored, std::strerror(number));

  const auto size = static_cast<std::uintmax_t>(status.st_size);
  const std::string record = std::to_string(files::kPlayRecordSize) + "-byte records";
  if (size < files::kPlayRecordSize || size % files::kPlayRecordSize != 0) {
    return refused(stored, "it is not a play file (" + std::to_string(size) +
                               " bytes, not a whole number of " + record + ")");
  }
  return {stored, ""};
}

}  // namespace olvarine::cli
