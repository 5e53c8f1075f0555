/*
 * Cuts a file into lines from a fixed buffer. next() searches the buffer for a newline, adds each
 * piece to line_ and calls fill() when the buffer is used up, so a line may span several reads. A
 * read that fails after giving some bytes is reported once those bytes are used.
 */
#include "formats/line_reader.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace olvarine::formats {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

LineReader::LineReader(platform::FileReader& file) : file_(file), buffer_(kBufferSize) {}

bool LineReader::fill() {
  if (file_ended_) return false;
  const std::size_t got = file_.read(buffer_);
  bytes_read_ += static_cast<std::int64_t>(got);
  // The reader fills the buffer unless the file ends or fails.
  file_ended_ = got < buffer_.size();
  start_ = 0;
  end_ = got;
  return got > 0;
}

LineReader::Next LineReader::next(std::string_view& line) {
  if (line_number_ == std::numeric_limits<int>::max()) {
    error_number_ = EFBIG;
    return Next::kFailed;
  }
  line_.clear();
  bool too_long = false;
  bool any = false;
  for (;;) {
    if (start_ == end_ && !fill()) {
      // `any` tells a last line without a newline from the true end, so a file ending in a newline
      // gives no extra empty line.
      if (file_.failed()) return Next::kFailed;
      if (!any) return Next::kEnd;
      break;  // the last line, without a line end
    }
    any = true;
    const char* from = buffer_.data() + start_;
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    const std::size_t piece =
        newline != nullptr ? static_cast<std::size_t>(newline - from) : end_ - start_;
    // A line of 4096 bytes is kept; one more drops its text, but the scan goes on to its newline
    // and the line is still counted.
    if (!too_long && line_.size() + piece > kLongestLine) {
      too_long = true;
      line_.clear();
    }
    if (!too_long) line_.append(from, piece);
    start_ += piece;
    if (newline != nullptr) {
      ++start_;
      break;
    }
  }
  ++line_number_;
  if (too_long) return Next::kTooLong;
  line = line_;
  return Next::kLine;
}

}  // namespace olvarine::formats
