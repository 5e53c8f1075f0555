// A text file read a line at a time with a bound on a line's length, so that neither a long line
// nor a long file makes the reading hold more than one line and one buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"

namespace olvarine::formats {

// The longest line read, in bytes: a line of a quotation list is a key and at most 101
// characters; longer lines are passed over, never held.
inline constexpr std::size_t kLongestLine = 4096;

class LineReader {
 public:
  explicit LineReader(platform::FileReader& file);

  enum class Next {
    kLine,     // the line, without its '\n'
    kTooLong,  // a line longer than kLongestLine, passed over
    kEnd,      // after the last line
    kFailed,   // a read failed, or the file has more lines than can be numbered
  };
  // The next line, in `line` until the next call.
  Next next(std::string_view& line);
  // The number of the line last given, from 1.
  int line_number() const { return line_number_; }
  // Why the reading failed (the system's error number).
  int error_number() const { return error_number_ != 0 ? error_number_ : file_.error_number(); }
  std::int64_t bytes_read() const { return bytes_read_; }

 private:
  bool fill();

  platform::FileReader& file_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool file_ended_ = false;
  std::string line_;
  int line_number_ = 0;
  int error_number_ = 0;
  std::int64_t bytes_read_ = 0;
};

}  // namespace olvarine::formats
