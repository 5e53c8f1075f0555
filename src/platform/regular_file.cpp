#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>

namespace olvarine::platform {

namespace {

// EISDIR or kNotARegularFile for a status that is no regular file's, 0 for a regular file.
int refusal_of(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
}

int closed_with(int descriptor, int error_number) {
  ::close(descriptor);
  errno = error_number;
  return -1;
}

// Where a read of a mapping that was cut short goes on, while one runs, and what SIGBUS did
// before it.
std::atomic<sigjmp_buf*> cut_short_landing{nullptr};
static_assert(std::atomic<sigjmp_buf*>::is_always_lock_free, "the signal handler reads it");
struct sigaction bus_error_before {};

void on_bus_error(int signal_number) {
  if (sigjmp_buf* landing = cut_short_landing.load()) siglongjmp(*landing, 1);
  // Not a read of a mapping: the faulting access, made again once this returns, is handled as it
  // would have been without this handler (the terminal restored, the program ended).
  ::sigaction(signal_number, &bus_error_before, nullptr);
}

}  // namespace

int open_regular_file(const std::string& name, int flags) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return -1;
  if (int refusal = refusal_of(status); refusal != 0) {
    errno = refusal;
    return -1;
  }
  // Between the look and the open, a FIFO or a device may have been put in the file's place: the
  // open must not wait for it, and what was opened is looked at again.
  int descriptor = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (::fstat(descriptor, &status) != 0) return closed_with(descriptor, errno);
  if (int refusal = refusal_of(status); refusal != 0) return closed_with(descriptor, refusal);
  const int status_flags = ::fcntl(descriptor, F_GETFL);
  if (status_flags < 0 || ::fcntl(descriptor, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    return closed_with(descriptor, errno);
  }
  return descriptor;
}

std::string describe_open_failure(int error_number, std::string_view what) {
  if (error_number == EISDIR) return "a folder, not " + std::string(what);
  if (error_number == kNotARegularFile) return "not a regular file";
  return std::strerror(error_number);
}

FileReader::FileReader(const std::string& name)
    : descriptor_(open_regular_file(name, O_RDONLY)), error_number_(descriptor_ < 0 ? errno : 0) {}

FileReader::FileReader(int descriptor, int error_number)
    : descriptor_(descriptor), error_number_(descriptor < 0 ? error_number : 0) {}

FileReader::~FileReader() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::int64_t FileReader::size() const {
  struct stat status {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

std::size_t FileReader::read(std::span<char> buffer) {
  if (descriptor_ < 0) return 0;
  std::size_t done = 0;
  while (done < buffer.size()) {
    ssize_t got = ::read(descriptor_, buffer.data() + done, buffer.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_number_ = errno;
      break;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool FileReader::rewind() {
  if (descriptor_ < 0) return false;
  if (::lseek(descriptor_, 0, SEEK_SET) != 0) {
    error_number_ = errno;
    return false;
  }
  return true;
}

FileMapping FileReader::map(std::size_t size) const { return FileMapping(descriptor_, size); }

FileMapping::FileMapping(int descriptor, std::size_t size) {
  if (descriptor < 0 || size == 0) return;
  // The pages are asked for at once, rather than one fault at a time as they are read.
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  if (at == MAP_FAILED) return;
  data_ = static_cast<const char*>(at);
  size_ = size;
}

FileMapping::~FileMapping() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

bool read_unless_cut_short(void (*read)(void* context), void* context) {
  struct sigaction guard {};
  struct sigaction before {};
  guard.sa_handler = on_bus_error;
  sigemptyset(&guard.sa_mask);
  if (::sigaction(SIGBUS, &guard, &before) != 0) return false;
  if (before.sa_handler != on_bus_error) bus_error_before = before;
  sigjmp_buf landing;
  sigjmp_buf* const outer = cut_short_landing.load();
  volatile bool whole = false;
  // The signal mask is kept with the landing, so that SIGBUS, blocked while its handler runs, is
  // open again after the jump.
  if (sigsetjmp(landing, 1) == 0) {
    cut_short_landing.store(&landing);
    read(context);
    whole = true;
  }
  cut_short_landing.store(outer);
  ::sigaction(SIGBUS, &before, nullptr);
  return whole;
}

}  // namespace olvarine::platform
