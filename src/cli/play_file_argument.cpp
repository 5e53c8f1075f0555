/*
 * Decides from the command line whether the full-screen program can start, and on which play file.
 * named_play_file picks the word by position and ending alone; refused_parameter looks at the
 * other words, touching the disk only for those without a leading "--"; check_play_file then opens
 * the named file and judges it by type and size, not by its contents. Problems come back as text,
 * and nothing is printed here.
 */
#include "cli/play_file_argument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/mode_options.h"
#include "files/file_names.h"
#include "files/play_record.h"
#include "platform/regular_file.h"
#include "strings/letter_case.h"

namespace olvarine::cli {

namespace {

constexpr std::string_view kBannerSwitch = "/nl";
constexpr std::string_view kPlayFileEnding = ".OLP";

PlayFileCheck refused(const std::string& name, const std::string& why) {
  return {name, "cannot play " + name + ": " + why};
}

// The switches of the program itself; any other word that begins with "--" is a mistyped one.
bool is_switch(std::string_view word) {
  if (word == "--help" || word == "--version") return true;
  for (std::string_view mode : kModeOptions) {
    if (word == mode) return true;
  }
  return false;
}

// Why a word that names an existing file or folder cannot stand where a play file may, and what
// to do with it instead; nothing for a play file, or a name that leads nowhere.
std::optional<std::string> misplaced_file(const std::string& word) {
  struct stat status {};
  // stat follows links, so a link to a folder counts as a folder. A failure of any kind lets the
  // word pass.
  if (::stat(word.c_str(), &status) != 0) return std::nullopt;
  if (S_ISDIR(status.st_mode)) {
    return word + ": a folder, not a play file; to play a file in it: olvarine " + word +
           (word.ends_with("/") ? "" : "/") + "NAME.olp";
  }
  if (strings::ends_with_ignoring_case(word, kPlayFileEnding)) return std::nullopt;
  if (strings::ends_with_ignoring_case(word, ".OLS")) {
    return word + ": a source file, not a play file; to check it: olvarine --check " + word +
           ", to print it: olvarine --sheet " + word + " all";
  }
  return word + ": not a play file; to check a list: olvarine --check " + word;
}

}  // namespace

std::optional<std::string> named_play_file(const std::vector<std::string>& parameters) {
  // With "/nl" in front the file is looked for at index 1; "/nl" alone makes the index equal to
  // the size, and the test below returns nothing.
  std::size_t at = !parameters.empty() && parameters.front() == kBannerSwitch ? 1 : 0;
  if (at >= parameters.size() ||
      !strings::ends_with_ignoring_case(parameters[at], kPlayFileEnding)) {
    return std::nullopt;
  }
  return parameters[at];
}

std::optional<std::string> refused_parameter(const std::vector<std::string>& parameters) {
  const std::optional<std::string> play_file = named_play_file(parameters);
  // Must stay the same position that named_play_file uses, or the play file would be judged here
  // as a stray word.
  const std::size_t play_file_at =
      parameters.empty() || parameters.front() != kBannerSwitch ? 0 : 1;
  for (std::size_t at = 0; at < parameters.size(); ++at) {
    const std::string& word = parameters[at];
    if (word == kBannerSwitch || (play_file && at == play_file_at)) continue;
    if (word.starts_with("--")) {
      if (is_switch(word)) continue;
      return word + ": no such switch; olvarine --help lists them";
    }
    if (std::optional<std::string> problem = misplaced_file(word)) return problem;
  }
  return std::nullopt;
}

PlayFileCheck check_play_file(const std::string& name) {
  const std::string stored = files::resolve_name(name);
  // Opened as every file from elsewhere is: only a regular file, and without waiting.
  const int descriptor = platform::open_regular_file(stored, O_RDONLY);
  if (descriptor < 0) {
    // Saved at once, since building the message may change errno.
    const int error = errno;
    if (error == EISDIR) return refused(name, "it is a folder, not a play file");
    if (error == platform::kNotARegularFile) {
      return refused(name, "it is not a regular file, so not a play file");
    }
    // A missing file is reported as the user typed it, other failures under the resolved name.
    return refused(error == ENOENT ? name : stored, std::strerror(error));
  }
  struct stat status {};
  // Taken before close, which may overwrite errno.
  const int status_error = ::fstat(descriptor, &status) == 0 ? 0 : errno;
  ::close(descriptor);
  if (status_error != 0) return refused(stored, std::strerror(status_error));
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  const std::string record = std::to_string(files::kPlayRecordSize) + "-byte records";
  // Zero is a multiple of every size, so the first test is what refuses an empty file. With
  // 2502-byte records, 5004 bytes pass and 2503 do not.
  if (size < files::kPlayRecordSize || size % files::kPlayRecordSize != 0) {
    return refused(stored, "it is not a play file (" + std::to_string(size) +
                               " bytes, not a whole number of " + record + ")");
  }
  return {stored, ""};
}

}  // namespace olvarine::cli
