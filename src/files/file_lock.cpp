/*
 * Takes and drops flock() locks through a descriptor the lock object owns, and asks the system for
 * the device and inode of a file. The descriptor is the lock's whole state: -1 means none is held,
 * and moving it to another object moves the lock.
 */
#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace olvarine::files {

std::optional<FileIdentity> identity_of_name(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> identity_of_descriptor(int descriptor) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

LockResult FileLock::lock(const std::string& name) {
  // Comes first because a descriptor still held on the same file would make the new one conflict
  // with it. After a failure no lock is held.
  release();
  // A descriptor of the lock's own: closing and reopening the file for its records leaves it
  // alone. Read access is all flock() needs.
  int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return LockResult::kUnsupported;
  int result;
  do {
    result = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Kept before close(), which can overwrite errno.
    const int error = errno;
    ::close(descriptor);
    return error == EWOULDBLOCK ? LockResult::kHeldElsewhere : LockResult::kUnsupported;
  }
  descriptor_ = descriptor;
  return LockResult::kLocked;
}

void FileLock::release() {
  // Closing the descriptor ends the lock; the -1 left behind makes a second call do nothing.
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

}  // namespace olvarine::files
