#include "platform/self_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

// The stamp area itself. It has external linkage and is not const, so the compiler keeps exactly
// one copy of the marker in the file and never folds it into code; the build writes the checksum
// into it.
extern unsigned char olvarine_program_stamp[olvarine::platform::kStampSize];
[[gnu::used]] unsigned char olvarine_program_stamp[olvarine::platform::kStampSize] = {
    'O', 'l', 'v', 'a', 'r', 'i', 'n', 'e', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm',
    ' ', 's', 't', 'a', 'm', 'p', ' ', '#', 'Q', '7', 'v', 'K', '2', 'x', 'R', '9'};

namespace olvarine::platform {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// The file is hashed through a mapping, window by window: each window's pages are let go once it
// is hashed, so that no more than one window of the file is ever resident for the check.
constexpr std::size_t kWindowSize = 64 * 1024;

std::uint64_t rotate_left(std::uint64_t value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

// Loads of unaligned little-endian words; on a little-endian machine each is one instruction.
std::uint64_t little_endian_64(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

std::uint32_t little_endian_32(const std::uint8_t* bytes) {
  std::uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

std::uint64_t mix_round(std::uint64_t lane, std::uint64_t input) {
  lane += input * kPrime2;
  return rotate_left(lane, 31) * kPrime1;
}

std::uint64_t merge_lane(std::uint64_t hash, std::uint64_t lane) {
  hash ^= mix_round(0, lane);
  return hash * kPrime1 + kPrime4;
}

// An open file descriptor that closes itself.
class FileHandle {
 public:
  FileHandle(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A read-only mapping of a whole file, unmapped at the end.
class FileMapping {
 public:
  FileMapping(int fd, std::size_t size)
      : size_(size),
        at_(size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)) {}
  ~FileMapping() {
    if (mapped()) ::munmap(at_, size_);
  }
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
  bool mapped() const { return at_ != nullptr && at_ != MAP_FAILED; }
  const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(at_); }
  // Lets the pages of [from, from + length) go; from is a multiple of the page size. The file's
  // bytes stay as they are, and come back from the page cache if they are read again.
  void release(std::size_t from, std::size_t length) const {
    ::madvise(static_cast<std::uint8_t*>(at_) + from, length, MADV_DONTNEED);
  }

 private:
  std::size_t size_;
  void* at_;
};

// What one pass over a program file finds.
struct FileScan {
  std::string error;                    // empty when the file could be read
  std::optional<std::size_t> stamp;     // where the one stamp area begins
  int markers = 0;                      // how many stamp markers the file holds
  std::uint64_t computed_checksum = 0;  // with the stamp's checksum bytes as zeros
  std::uint64_t stored_checksum = 0;    // the stamp's checksum bytes
};

// Where each byte value stands in the marker: bit j is set when marker byte j has that value.
using MarkerPlaces = std::array<std::uint32_t, 256>;
static_assert(kStampMarkerSize == 32, "a marker byte's places fit one 32-bit word");

MarkerPlaces marker_places(const std::vector<std::uint8_t>& marker) {
  MarkerPlaces places{};
  for (std::size_t j = 0; j < kStampMarkerSize; ++j) places[marker[j]] |= std::uint32_t{1} << j;
  return places;
}

// Counts the markers that start in [first, end) of the file, where data holds the file at least up
// to end + kStampMarkerSize - 1. A marker spans exactly one file offset that is a multiple of its
// length, so only those offsets are looked at, and a marker is compared in full only where the
// byte there can stand at that place in it.
void find_markers(const std::uint8_t* data, std::size_t first, std::size_t end,
                  const std::vector<std::uint8_t>& marker, const MarkerPlaces& places,
                  FileScan& scan) {
  std::size_t last_covered = end + kStampMarkerSize - 1;  // the last offset a marker may cover
  for (std::size_t q = (first + kStampMarkerSize - 1) / kStampMarkerSize * kStampMarkerSize;
       q < last_covered; q += kStampMarkerSize) {
    // Place j is possible when byte q can be marker byte j and byte q + 1 marker byte j + 1 (or
    // q ends the marker), which all but a few of the places fail: most steps end here.
    std::uint32_t here = places[data[q]];
    std::uint32_t after = q + 1 < last_covered ? places[data[q + 1]] : 0;
    std::uint32_t bits = here & ((after >> 1) | (std::uint32_t{1} << (kStampMarkerSize - 1)));
    for (; bits != 0; bits &= bits - 1) {
      std::size_t start = q - static_cast<std::size_t>(std::countr_zero(bits));
      if (start < first || start >= end) continue;
      if (std::memcmp(data + start, marker.data(), kStampMarkerSize) != 0) continue;
      if (++scan.markers == 1) scan.stamp = start;
    }
  }
}

// Goes over the whole file once, window by window: finds the stamp markers that start in the
// window (the file is mapped whole, so a marker may run on into the next one), and hashes every
// byte, the checksum bytes after the first marker counting as zeros. Those bytes always follow
// their marker, so a window is searched before it is hashed and they are known by the time they
// are hashed; the file's bytes themselves are never changed.
//
// A running program's file cannot be written (the kernel refuses it while the program runs), so
// the mapping is never cut short beneath the check.
FileScan scan_file(int fd) {
  FileScan scan;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    scan.error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return scan;
  }
  if (!S_ISREG(status.st_mode)) {
    scan.error = "cannot be read (not a regular file)";
    return scan;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  FileMapping file(fd, size);
  if (size > 0 && !file.mapped()) {
    scan.error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return scan;
  }
  std::vector<std::uint8_t> marker = stamp_marker();
  MarkerPlaces places = marker_places(marker);
  // Markers can start no later than this, or they would run past the file's end.
  const std::size_t marker_starts_end = size >= kStampMarkerSize ? size - kStampMarkerSize + 1 : 0;
  StreamHash hash;
  for (std::size_t offset = 0; offset < size; offset += kWindowSize) {
    const std::uint8_t* window = file.data() + offset;
    std::size_t length = std::min(kWindowSize, size - offset);
    std::size_t markers_end = std::min(offset + length, marker_starts_end);
    if (offset < markers_end) find_markers(file.data(), offset, markers_end, marker, places, scan);
    // The window is hashed with the part of the checksum bytes it holds taken as zeros.
    std::size_t zeros_from = length;
    std::size_t zeros_to = length;
    if (scan.stamp) {
      std::size_t checksum_at = *scan.stamp + kStampMarkerSize;
      std::size_t from = std::clamp(checksum_at, offset, offset + length);
      std::size_t to = std::clamp(checksum_at + 8, offset, offset + length);
      for (std::size_t position = from; position < to; ++position) {
        scan.stored_checksum |= std::uint64_t{window[position - offset]}
                                << (8 * (position - checksum_at));
      }
      zeros_from = from - offset;
      zeros_to = to - offset;
    }
    static constexpr std::uint8_t kZeros[8] = {};
    hash.add({window, zeros_from});
    hash.add({kZeros, zeros_to - zeros_from});
    hash.add({window + zeros_to, length - zeros_to});
    file.release(offset, length);
  }
  if (scan.stamp && *scan.stamp + kStampSize > size) scan.stamp.reset();  // cut off
  scan.computed_checksum = hash.value();
  return scan;
}

}  // namespace

StreamHash::StreamHash() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1}, pending_{} {}

void StreamHash::add_stripe(const std::uint8_t* stripe) {
  for (int lane = 0; lane < 4; ++lane) {
    lanes_[lane] = mix_round(lanes_[lane], little_endian_64(stripe + 8 * lane));
  }
}

void StreamHash::add(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  total_ += left;
  if (pending_size_ > 0) {
    std::size_t take = std::min(left, sizeof pending_ - pending_size_);
    std::memcpy(pending_ + pending_size_, next, take);
    pending_size_ += take;
    next += take;
    left -= take;
    if (pending_size_ < sizeof pending_) return;
    add_stripe(pending_);
    pending_size_ = 0;
  }
  // The lanes are kept in locals here: the bytes may alias anything, so a lane kept in the object
  // would be stored and loaded again for every stripe.
  std::uint64_t lane_0 = lanes_[0], lane_1 = lanes_[1], lane_2 = lanes_[2], lane_3 = lanes_[3];
  for (; left >= sizeof pending_; next += sizeof pending_, left -= sizeof pending_) {
    lane_0 = mix_round(lane_0, little_endian_64(next));
    lane_1 = mix_round(lane_1, little_endian_64(next + 8));
    lane_2 = mix_round(lane_2, little_endian_64(next + 16));
    lane_3 = mix_round(lane_3, little_endian_64(next + 24));
  }
  lanes_[0] = lane_0;
  lanes_[1] = lane_1;
  lanes_[2] = lane_2;
  lanes_[3] = lane_3;
  if (left > 0) std::memcpy(pending_, next, left);
  pending_size_ = left;
}

std::uint64_t StreamHash::value() const {
  std::uint64_t hash;
  if (total_ >= sizeof pending_) {
    hash = rotate_left(lanes_[0], 1) + rotate_left(lanes_[1], 7) + rotate_left(lanes_[2], 12) +
           rotate_left(lanes_[3], 18);
    for (std::uint64_t lane : lanes_) hash = merge_lane(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += total_;
  const std::uint8_t* next = pending_;
  std::size_t left = pending_size_;
  for (; left >= 8; next += 8, left -= 8) {
    hash ^= mix_round(0, little_endian_64(next));
    hash = rotate_left(hash, 27) * kPrime1 + kPrime4;
  }
  if (left >= 4) {
    hash ^= static_cast<std::uint64_t>(little_endian_32(next)) * kPrime1;
    hash = rotate_left(hash, 23) * kPrime2 + kPrime3;
    next += 4;
    left -= 4;
  }
  for (; left > 0; ++next, --left) {
    hash ^= *next * kPrime5;
    hash = rotate_left(hash, 11) * kPrime1;
  }
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

std::vector<std::uint8_t> stamp_marker() {
  // Read through a volatile pointer: the marker's bytes must come from the stamp area itself.
  const volatile unsigned char* stamp = olvarine_program_stamp;
  std::vector<std::uint8_t> marker(kStampMarkerSize);
  for (std::size_t i = 0; i < kStampMarkerSize; ++i) marker[i] = stamp[i];
  return marker;
}

std::string stamp_program_file(const std::string& path) {
  FileHandle file(path, O_RDWR);
  if (file.fd() < 0) return path + " cannot be opened (" + std::strerror(errno) + ")";
  FileScan scan = scan_file(file.fd());
  if (!scan.error.empty()) return path + " " + scan.error;
  if (scan.markers != 1 || !scan.stamp) return path + " has no stamp area, or more than one";
  std::uint8_t stamp[8];
  for (int i = 0; i < 8; ++i)
    stamp[i] = static_cast<std::uint8_t>(scan.computed_checksum >> (8 * i));
  off_t at = static_cast<off_t>(*scan.stamp + kStampMarkerSize);
  if (::pwrite(file.fd(), stamp, sizeof stamp, at) != static_cast<ssize_t>(sizeof stamp)) {
    return path + " cannot be written";
  }
  return {};
}

std::string check_program_file(const std::string& path) {
  FileHandle file(path, O_RDONLY);
  if (file.fd() < 0) {
    return "the program file cannot be read (" + std::string(std::strerror(errno)) + ")";
  }
  FileScan scan = scan_file(file.fd());
  if (!scan.error.empty()) return "the program file " + scan.error;
  if (scan.markers != 1 || !scan.stamp) return "the program file carries no integrity stamp";
  if (scan.computed_checksum != scan.stored_checksum) {
    return "the program file is damaged (its checksum does not match)";
  }
  return {};
}

}  // namespace olvarine::platform
