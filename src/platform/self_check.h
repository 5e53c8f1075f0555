// The program's check of its own executable file. The build stamps a checksum of the file into a
// reserved area of it; at start-up the program computes the checksum again (with that area's
// checksum bytes taken as zeros) and refuses to run from a file that does not match.
//
// The file is mapped and hashed where it lies, in the page cache, without a copy; a window of it at
// a time is resident, however large the file is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace olvarine::platform {

// The stamp area: a marker that occurs once in the file, then the checksum, 8 bytes little-endian.
inline constexpr std::size_t kStampMarkerSize = 32;
inline constexpr std::size_t kStampSize = kStampMarkerSize + 8;

// The marker bytes that open the stamp area.
std::vector<std::uint8_t> stamp_marker();

// A 64-bit hash over a stream of bytes given in pieces of any size (the XXH64 algorithm, seed 0):
// the same bytes give the same hash however they are split.
class StreamHash {
 public:
  StreamHash();
  void add(std::span<const std::uint8_t> bytes);
  std::uint64_t value() const;

 private:
  void add_stripe(const std::uint8_t* stripe);

  std::uint64_t lanes_[4];
  std::uint64_t total_ = 0;
  std::uint8_t pending_[32];
  std::size_t pending_size_ = 0;
};

// Writes the checksum into the file's stamp area. Returns an empty string, or what went wrong.
std::string stamp_program_file(const std::string& path);

// Checks a program file. Returns an empty string when it passes, or why it does not.
std::string check_program_file(const std::string& path);

// The file the running program was started from.
inline constexpr char kRunningProgramFile[] = "/proc/self/exe";

}  // namespace olvarine::platform
