// What lets two editors share a folder without losing each other's work: an advisory lock on the
// source file for as long as it is edited, and the identity (device and inode) of the file a name
// stands for, so that a write can tell whether the name still means the file the editor holds.
#pragma once

#include <sys/types.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace olvarine::files {

// Which file a name stood for when it was looked at.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file the name stands for now (links followed), or nothing when there is none.
std::optional<FileIdentity> identity_of_name(const std::string& name);
// The file an open descriptor stands for, or nothing when it cannot be asked.
std::optional<FileIdentity> identity_of_descriptor(int descriptor);

enum class LockResult {
  kLocked,         // held until released
  kHeldElsewhere,  // another editor, in this process or another, holds it
  kUnsupported,    // the file system keeps no locks (or the file cannot be opened for one)
};

// An exclusive flock() lock on a file. It belongs to an open file description of its own, not to
// a process: the file may be closed and opened again through other descriptors while the lock is
// held, and a second lock on the same file is refused even within the same process.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // Takes the lock on the file of that name without waiting; a lock held before is released.
  LockResult lock(const std::string& name);
  void release();
  bool held() const { return descriptor_ >= 0; }
  // The file the lock is on, or nothing when none is held.
  std::optional<FileIdentity> identity() const { return identity_of_descriptor(descriptor_); }

 private:
  int descriptor_ = -1;
};

// Thrown by a write when the name of the file being edited no longer stands for the file the
// editor holds (another program replaced or removed it): nothing was written.
class FileChangedElsewhere : public std::runtime_error {
 public:
  explicit FileChangedElsewhere(const std::string& name)
      : std::runtime_error("changed elsewhere: " + name) {}
};

}  // namespace olvarine::files
