#include "cli/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace olvarine::cli {

FileBytes read_file(const std::string& path, std::size_t most) {
  FileBytes file;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  // The file's size, where it has one, is the first guess of how much there is to read.
  constexpr std::size_t kPiece = 64 * 1024;
  struct stat status;
  std::size_t expected = kPiece;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    expected = static_cast<std::size_t>(status.st_size) + 1;  // one more byte to see the end
  }
  file.outcome = FileReading::kRead;
  std::size_t size = 0;
  while (size < most) {
    if (file.bytes.size() == size) {
      file.bytes.resize(std::min(most, std::max(expected, size + kPiece)));
    }
    ssize_t got = ::read(fd, file.bytes.data() + size, file.bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.outcome = FileReading::kFailed;
      break;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  file.bytes.resize(size);
  ::close(fd);
  return file;
}

}  // namespace olvarine::cli
