/*
 * Gathers a file's new content under a hidden name and renames it over the target at the end. The
 * caller constructs the object, calls write() as often as needed and commit() last. The first
 * write error is kept, so later writes put nothing down and commit() throws instead of renaming.
 * The destructor removes the hidden file unless the rename went through.
 */
#include "cli/replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/sheet_file.h"

namespace olvarine::cli {
namespace {

// A hidden name in the same folder (a rename moves a file only within one file system), unique to
// this process.
std::string beside_name(const std::string& path) {
  // For process 42, "out/a.pdf" gives "out/.a.pdf.42.part".
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + base + "." + std::to_string(getpid()) + ".part";
}

}  // namespace

ReplacedFile::ReplacedFile(const std::string& path) : path_(path), beside_(beside_name(path)) {
  if (path.empty() || path.back() == '/') fail(EISDIR);
  // A throw from the constructor skips the destructor, so a file that O_EXCL finds already under
  // the hidden name is not unlinked.
  fd_ = ::open(beside_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(errno);
}

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(beside_.c_str());
}

void ReplacedFile::fail(int error_number) const {
  throw SheetError(path_ + ": cannot write: " + std::strerror(error_number));
}

bool ReplacedFile::write(const unsigned char* data, std::size_t length) {
  while (length > 0 && write_error_ == 0) {
    ssize_t put = ::write(fd_, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A return of 0 sets no errno, so EIO stands for it.
      write_error_ = put < 0 ? errno : EIO;
      break;
    }
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return write_error_ == 0;
}

void ReplacedFile::fail_on_write() const { fail(write_error_ != 0 ? write_error_ : EIO); }

void ReplacedFile::commit() {
  if (write_error_ != 0) fail_on_write();
  if (::fsync(fd_) != 0) fail(errno);
  // Emptied before the close, so that the destructor does not close the descriptor again when this
  // close fails.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) fail(errno);
  if (::rename(beside_.c_str(), path_.c_str()) != 0) fail(errno);
  committed_ = true;
}

}  // namespace olvarine::cli
