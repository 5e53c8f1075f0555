// A folder that any user of the machine can reach, for a test that runs the program as another
// user (nobody): the program and its files are copied into it. The tests' own folders may lie
// where only their owner can enter (a clone in a home of mode 700, a TMPDIR made by mktemp -d), so
// it is made under /var/tmp or /tmp themselves, never under TMPDIR.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace olvarine::testing {

// The user that the tests run the program as when they run as root, whom no permission binds.
inline constexpr uid_t kNobody = 65534;

// Whether every folder from the root down to `path`, itself included, lets others enter it.
inline bool others_may_enter(const std::filesystem::path& path) {
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : path) {
    prefix /= part;
    struct stat status {};
    if (::stat(prefix.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        (status.st_mode & S_IXOTH) == 0) {
      return false;
    }
  }
  return true;
}

class FolderForAnyUser {
 public:
  // Made under the first of `bases` that others may enter: a fresh folder of mode 755.
  explicit FolderForAnyUser(const std::vector<std::string>& bases = {"/var/tmp", "/tmp"}) {
    for (const std::string& base : bases) {
      if (!others_may_enter(base)) {
        reason_ += base + " cannot be entered by every user; ";
        continue;
      }
      std::string pattern = base + "/olvarine-shared-XXXXXX";
      if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0) {
        reason_ += "cannot make a folder in " + base + "; ";
        continue;
      }
      path_ = pattern;
      reason_.clear();
      return;
    }
    reason_ = "no folder that every user can enter: " + reason_;
  }
  ~FolderForAnyUser() {
    std::error_code ignored;
    if (path_.empty()) return;
    // Files made read-only by a test go too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  FolderForAnyUser(const FolderForAnyUser&) = delete;
  FolderForAnyUser& operator=(const FolderForAnyUser&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Why no folder could be made.
  const std::string& reason() const { return reason_; }

  // Copies the file in under its own name with the mode given; returns the copy's path, or ""
  // when the copy failed.
  std::string copy_in(const std::string& file, std::filesystem::perms mode) const {
    std::filesystem::path copy =
        std::filesystem::path(path_) / std::filesystem::path(file).filename();
    std::error_code error;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error) std::filesystem::permissions(copy, mode, error);
    return error ? std::string() : copy.string();
  }

 private:
  std::string path_;
  std::string reason_;
};

}  // namespace olvarine::testing
