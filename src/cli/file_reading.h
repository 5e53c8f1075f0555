// Reading a named file whole into memory, as the command-line modes read the lists and puzzle
// files they are given: with the system's own calls, so that the program carries no stream
// library for them.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace olvarine::cli {

enum class FileReading {
  kRead,       // the whole file, or its first `most` bytes
  kNotOpened,  // missing, or not to be opened
  kFailed,     // opened, but a read failed: the bytes hold what came before
};

struct FileBytes {
  FileReading outcome = FileReading::kNotOpened;
  std::string bytes;
};

// The bytes of the file, at most `most` of them.
FileBytes read_file(const std::string& path,
                    std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace olvarine::cli
