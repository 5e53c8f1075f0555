#include "files/saved_positions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "files/play_record_check.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"

namespace olvarine::files {
namespace {

constexpr std::string_view kDataFolderName = "olvarine/";
constexpr std::string_view kDataHomeInHome = "/.local/share/";

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string with_slash(std::string folder) {
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Makes each missing folder of the path, from the top down, for this user alone.
void make_folders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    struct stat status {};
    if (::stat(prefix.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) continue;
      throw platform::RunTimeError(ENOTDIR, "make", prefix);
    }
    if (::mkdir(prefix.c_str(), 0700) != 0) throw platform::RunTimeError(errno, "make", prefix);
  }
}

// The one play record a saved position's file holds, or none where it holds anything else. The
// file is opened without waiting (a pipe of that name never blocks) and read only when it is a
// plain file of exactly one record.
std::optional<PlayRecord> read_saved_record(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  PlayRecordBytes bytes{};
  bool whole = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
               status.st_size == static_cast<off_t>(kPlayRecordSize);
  for (std::size_t done = 0; whole && done < bytes.size();) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) whole = false;
    if (got > 0) done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return decode_play_record(bytes);
}

}  // namespace

std::string saved_positions_folder(const char* data_home, const char* home) {
  // Relative values are not taken: they would name a different folder in every folder played in.
  if (is_absolute(data_home)) return with_slash(data_home) + std::string(kDataFolderName);
  if (is_absolute(home)) {
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder == "/") folder.clear();
    return folder + std::string(kDataHomeInHome) + std::string(kDataFolderName);
  }
  return "";
}

std::string saved_positions_folder() {
  return saved_positions_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string saved_position_name(const std::string& folder, const PlayRecord& puzzle) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(puzzle_content_hash(puzzle)));
  return folder + hash + std::string(kSavedPositionExtension);
}

std::optional<PlayRecord> saved_position(const std::string& folder, const PlayRecord& puzzle) {
  std::optional<PlayRecord> saved = read_saved_record(saved_position_name(folder, puzzle));
  if (!saved || !is_playable(*saved) || !same_puzzle(*saved, puzzle)) return std::nullopt;
  return saved;
}

void save_position_in(const std::string& folder, const PlayRecord& position) {
  PlayRecord saved = position;
  clear_highlight_flags(saved);
  make_folders(folder);
  // Written beside its name and renamed into place: a failure or a signal on the way leaves the
  // position saved before, whole.
  platform::ReplacementFile file(saved_position_name(folder, saved));
  file.write(encode_play_record(saved));
  file.commit();
}

}  // namespace olvarine::files
