// Folders shared between users, as /tmp is, and links in them made by another user: the tests run
// as root, who may give a folder or a link any owner (a test that needs another owner skips
// otherwise). Each maker returns whether it made what it was asked for.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/run_time_error.h"

namespace olvarine::testing {

// Another user than the one the tests run as: nobody.
inline constexpr uid_t kOtherUser = 65534;
// A folder anyone may write to and only the owner of an entry may remove it from.
inline constexpr mode_t kStickyForAll = 01777;

// Makes the folder with exactly this mode (the umask left out) and owner.
inline bool make_folder(const std::string& name, mode_t mode, uid_t owner) {
  std::error_code error;
  std::filesystem::create_directory(name, error);
  return !error &&
         (owner == ::geteuid() || ::chown(name.c_str(), owner, static_cast<gid_t>(-1)) == 0) &&
         ::chmod(name.c_str(), mode) == 0;
}

// Makes the symbolic link `link` -> `target` with this owner.
inline bool make_link(const std::string& target, const std::string& link, uid_t owner) {
  return ::symlink(target.c_str(), link.c_str()) == 0 &&
         (owner == ::geteuid() || ::lchown(link.c_str(), owner, static_cast<gid_t>(-1)) == 0);
}

// The link that `operation` refuses to follow, by the name its refusal gives, or "" when it throws
// no refusal.
template <typename Operation>
std::string link_refused_by(Operation operation) {
  try {
    operation();
  } catch (const platform::RunTimeError& error) {
    EXPECT_EQ(error.error_number(), EACCES) << error.what();
    EXPECT_EQ(error.what_failed(), "follow the link") << error.what();
    return error.file_name();
  }
  return "";
}

}  // namespace olvarine::testing
