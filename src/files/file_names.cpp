#include "files/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/run_time_error.h"
#include "strings/letter_case.h"

namespace olvarine::files {
namespace {

struct SplitName {
  std::string directory;  // with its trailing "/", empty for the current directory
  std::string last;
};

SplitName split_name(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {"", name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// Iterative matching with one back-tracking point for the last "*" seen: linear in practice and
// never recursive, whatever the pattern.
bool wildcard_matches(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || strings::fold_case(pattern[p]) ==
                                                               strings::fold_case(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Calls visit(entry) for every entry of the directory but "." and "..", in the order the directory
// lists them, until visit returns false. A directory that cannot be read has no entries.
template <typename Visit>
void for_each_entry(const std::string& directory, Visit visit) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    if (!visit(*entry)) break;
  }
  ::closedir(dir);
}

bool is_ordinary_file(const std::string& directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat status {};
  std::string path = directory + entry.d_name;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The kernel's protected-links rule, for the links this program follows by name itself (the kernel
// never sees them): in a folder that everyone may write to and only owners may delete from (/tmp,
// a shared drop folder), a link that another user planted could make a save write over a file of
// this user's anywhere. Such a link is followed only where this user or the folder's owner made it.
void check_link_may_be_followed(const std::string& link, const struct stat& link_status) {
  if (link_status.st_uid == ::geteuid()) return;
  const std::string directory = split_name(link).directory;
  struct stat folder {};
  if (::stat(directory.empty() ? "." : directory.c_str(), &folder) != 0) {
    throw platform::RunTimeError(errno, "follow the link", link);
  }
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && link_status.st_uid != folder.st_uid) {
    throw platform::RunTimeError(EACCES, "follow the link", link);
  }
}

}  // namespace

bool file_exists(const std::string& name) {
  SplitName split = split_name(name);
  bool found = false;
  for_each_entry(split.directory, [&](const dirent& entry) {
    found = wildcard_matches(split.last, entry.d_name);
    return !found;
  });
  return found;
}

std::string strip_extension(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::size_t own_name = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, name.find('.', own_name));
}

std::vector<std::string> matching_file_names(const std::string& wildcard) {
  SplitName split = split_name(wildcard);
  std::vector<std::string> names;
  for_each_entry(split.directory, [&](const dirent& entry) {
    if (entry.d_name[0] != '.' && wildcard_matches(split.last, entry.d_name) &&
        is_ordinary_file(split.directory, entry)) {
      names.emplace_back(entry.d_name);
    }
    return true;
  });
  return names;
}

std::string resolve_name(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) == 0) return name;
  SplitName split = split_name(name);
  if (split.last.empty()) return name;
  // Where several entries differ from the name only in case, the one that keeps most of its
  // letters as written wins, so "quotes" + ".OLP" opens quotes.olp and not QUOTES.OLP beside it.
  std::string resolved = name;
  int best_score = -1;
  for_each_entry(split.directory, [&](const dirent& entry) {
    std::string_view candidate = entry.d_name;
    if (!strings::same_ignoring_case(split.last, candidate)) return true;
    int score = 0;
    for (std::size_t i = 0; i < candidate.size(); ++i) score += candidate[i] == split.last[i];
    if (score > best_score) {
      best_score = score;
      resolved = split.directory + entry.d_name;
    }
    return true;
  });
  return resolved;
}

std::string resolve_links(const std::string& name) {
  constexpr int kMostLinks = 40;  // as many as the system follows itself
  std::string path = resolve_name(name);
  for (int step = 0; step < kMostLinks; ++step) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    check_link_may_be_followed(path, status);
    char target[4096];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return path;
    std::string next(target, static_cast<std::size_t>(length));
    path = resolve_name(next.front() == '/' ? next : split_name(path).directory + next);
  }
  return path;
}

std::string directory_of(const std::string& name) { return split_name(name).directory; }

std::string last_component(const std::string& name) { return split_name(name).last; }

bool name_exists(const std::string& name) {
  struct stat status {};
  return ::lstat(resolve_name(name).c_str(), &status) == 0;
}

bool same_place(const std::string& first, const std::string& second) {
  const SplitName one = split_name(first);
  const SplitName other = split_name(second);
  if (one.last != other.last) return false;
  struct stat one_folder {};
  struct stat other_folder {};
  if (::stat(one.directory.empty() ? "." : one.directory.c_str(), &one_folder) != 0 ||
      ::stat(other.directory.empty() ? "." : other.directory.c_str(), &other_folder) != 0) {
    return one.directory == other.directory;
  }
  return one_folder.st_dev == other_folder.st_dev && one_folder.st_ino == other_folder.st_ino;
}

bool is_folder(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace olvarine::files
