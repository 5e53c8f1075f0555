#include "platform/replacement_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/file_being_written.h"
#include "platform/run_time_error.h"

namespace olvarine::platform {
namespace {

// Enough for hidden names of this process's own that earlier runs with the same process number
// left behind, or that this process is writing already.
constexpr int kMostNameTries = 100;

std::string folder_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

std::string own_name_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The hidden name beside final_name for the try'th attempt: in the same folder, since a rename
// moves a file only within one file system.
std::string hidden_name_beside(const std::string& final_name, int attempt) {
  std::string name =
      folder_of(final_name) + "." + own_name_of(final_name) + "." + std::to_string(::getpid());
  if (attempt > 0) name += "-" + std::to_string(attempt + 1);
  return name + ".part";
}

// Makes a rename survive a crash of the machine; a file system that cannot flush a folder still
// renamed the file, so a failure here is no failure of the write.
void flush_folder_of(const std::string& name) {
  std::string folder = folder_of(name);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The process's umask, read where Linux shows it, without setting it: a umask set to 0 for a
// moment would give every permission to a file that another thread creates meanwhile. Where it is
// not shown, it is set and put back.
mode_t umask_of_process() {
  int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char text[4096];
    ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length > 0) {
      text[length] = '\0';
      if (const char* line = std::strstr(text, "\nUmask:")) {
        return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8) & 0777);
      }
    }
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Best effort: a file system that keeps no modes (a FAT medium) refuses them, and the file is then
// as good as the one it replaces.
void give_mode_of(int fd, const std::string& replaced_name) {
  struct stat replaced {};
  if (::stat(replaced_name.c_str(), &replaced) != 0) {
    [[maybe_unused]] int mode_set = ::fchmod(fd, 0666 & ~umask_of_process());
    return;
  }
  // The owner only the superuser may give away; the group the owner may set to one of his own.
  // Where neither is allowed the file stays the user's, which is all a rename could do anyway.
  // Both come before the mode, which a change of owner may clear bits of.
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] int group_kept = ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  }
  [[maybe_unused]] int mode_kept = ::fchmod(fd, replaced.st_mode & 07777);
}

// The rename that finds no file of the name in its place, or fails with EEXIST. A file system
// that has no such rename gets a hard link, which never replaces either, and the old name goes.
int rename_to_new_name(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

}  // namespace

int create_private_file(const std::string& name) {
  return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
}

ReplacementFile::ReplacementFile(const std::string& final_name)
    : final_name_(final_name), note_(kNoNote) {
  if (final_name.empty() || final_name.back() == '/') fail(EISDIR, "create");
  ExitSignalsHeld held;
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_name_ = hidden_name_beside(final_name, attempt);
    fd_ = create_private_file(temporary_name_);
    if (fd_ < 0 && (errno != EEXIST || attempt + 1 == kMostNameTries)) fail(errno, "create");
  }
  note_ = note_file_being_written(temporary_name_);
}

ReplacementFile::ReplacementFile(const std::string& final_name, const std::string& temporary_name)
    : final_name_(final_name), temporary_name_(temporary_name), note_(kNoNote) {
  ExitSignalsHeld held;
  if (::unlink(temporary_name_.c_str()) != 0 && errno != ENOENT) fail(errno, "create");
  fd_ = create_private_file(temporary_name_);
  if (fd_ < 0) fail(errno, "create");
  note_ = note_file_being_written(temporary_name_);
}

ReplacementFile::~ReplacementFile() {
  ExitSignalsHeld held;
  if (fd_ >= 0) ::close(fd_);
  if (!in_place_) ::unlink(temporary_name_.c_str());
  forget_file_being_written(note_);
}

void ReplacementFile::fail(int error_number, const char* what_failed) const {
  throw RunTimeError(error_number, what_failed, final_name_);
}

void ReplacementFile::write(const void* bytes, std::size_t length) {
  if (fd_ < 0) fail(EBADF, "write");
  if (write_fault_ != nullptr) {
    if (write_fault_->before_each_write) write_fault_->before_each_write();
    if (write_fault_->writes_left-- <= 0) fail(EIO, "write");
  }
  const auto* data = static_cast<const unsigned char*>(bytes);
  while (length > 0) {
    ssize_t put = ::write(fd_, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) fail(put < 0 ? errno : EIO, "write");
    data += put;
    length -= static_cast<std::size_t>(put);
  }
}

void ReplacementFile::start_flush() {
  if (fd_ < 0) fail(EBADF, "flush");
#ifdef SYNC_FILE_RANGE_WRITE
  // Only a hint: finish() flushes whatever this did not.
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void ReplacementFile::finish() {
  if (fd_ < 0) fail(EBADF, "flush");
  give_mode_of(fd_, final_name_);
  if (::fsync(fd_) != 0) fail(errno, "flush");
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno, "close");
}

void ReplacementFile::put_in_place(Replacing replacing, FolderFlush folder_flush) {
  if (fd_ >= 0 || in_place_) fail(EBADF, "replace");
  {
    // The rename and the forgetting of the note as one step: a signal between them would remove
    // whatever came to stand under the hidden name.
    ExitSignalsHeld held;
    const char* from = temporary_name_.c_str();
    const char* to = final_name_.c_str();
    if (replacing == Replacing::kOnlyNew) {
      if (rename_to_new_name(from, to) != 0) fail(errno, "create");
    } else if (::rename(from, to) != 0) {
      fail(errno, "replace");
    }
    in_place_ = true;
    forget_file_being_written(std::exchange(note_, kNoNote));
  }
  if (folder_flush == FolderFlush::kNow) flush_folder_of(final_name_);
}

void ReplacementFile::commit(Replacing replacing) {
  finish();
  put_in_place(replacing);
}

void put_both_in_place(ReplacementFile& first, ReplacementFile& second) {
  ExitSignalsHeld held;
  first.put_in_place(Replacing::kOnlyNew, ReplacementFile::FolderFlush::kLater);
  try {
    second.put_in_place(Replacing::kReplaceOld, ReplacementFile::FolderFlush::kLater);
  } catch (...) {
    ::unlink(first.final_name().c_str());
    flush_folder_of(first.final_name());
    throw;
  }
  flush_folder_of(first.final_name());
  if (folder_of(second.final_name()) != folder_of(first.final_name())) {
    flush_folder_of(second.final_name());
  }
}

}  // namespace olvarine::platform
