#include "platform/self_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

// The stamp area itself. It has external linkage and is not const, so the compiler keeps exactly
// one copy of the marker in the file and never folds it into code; the build writes the checksum
// into it.
extern unsigned char olvarine_program_stamp[olvarine::platform::kStampSize];
[[gnu::used]] unsigned char olvarine_program_stamp[olvarine::platform::kStampSize] = {
    'O', 'l', 'v', 'a', 'r', 'i', 'n', 'e', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm',
    ' ', 's', 't', 'a', 'm', 'p', ' ', '#', 'Q', '7', 'v', 'K', '2', 'x', 'R', '9'};

namespace olvarine::platform {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t add_bytes(std::uint64_t hash, const std::uint8_t* begin, const std::uint8_t* end) {
  for (const std::uint8_t* byte = begin; byte != end; ++byte) hash = (hash ^ *byte) * kFnvPrime;
  return hash;
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  if (size < 0) {
    error = "cannot be read";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!file) {
    error = "cannot be read";
    return false;
  }
  return true;
}

std::uint64_t stored_checksum(std::span<const std::uint8_t> file, std::size_t stamp_offset) {
  std::uint64_t checksum = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    checksum |= static_cast<std::uint64_t>(file[stamp_offset + kStampMarkerSize + i]) << (8 * i);
  }
  return checksum;
}

}  // namespace

std::vector<std::uint8_t> stamp_marker() {
  // Read through a volatile pointer: the marker's bytes must come from the stamp area itself.
  const volatile unsigned char* stamp = olvarine_program_stamp;
  std::vector<std::uint8_t> marker(kStampMarkerSize);
  for (std::size_t i = 0; i < kStampMarkerSize; ++i) marker[i] = stamp[i];
  return marker;
}

std::optional<std::size_t> find_stamp(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> marker = stamp_marker();
  std::boyer_moore_horspool_searcher searcher(marker.begin(), marker.end());
  auto first = std::search(file.begin(), file.end(), searcher);
  if (first == file.end() || file.end() - first < static_cast<std::ptrdiff_t>(kStampSize)) {
    return std::nullopt;
  }
  if (std::search(first + 1, file.end(), searcher) != file.end()) return std::nullopt;
  return static_cast<std::size_t>(first - file.begin());
}

std::uint64_t program_checksum(std::span<const std::uint8_t> file, std::size_t stamp_offset) {
  static constexpr std::uint8_t kZeros[8] = {};
  const std::uint8_t* begin = file.data();
  const std::uint8_t* checksum_bytes = begin + stamp_offset + kStampMarkerSize;
  std::uint64_t hash = add_bytes(kFnvOffsetBasis, begin, checksum_bytes);
  hash = add_bytes(hash, kZeros, kZeros + 8);
  return add_bytes(hash, checksum_bytes + 8, begin + file.size());
}

std::string stamp_program_file(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!read_file(path, bytes, error)) return path + " " + error;
  std::optional<std::size_t> offset = find_stamp(bytes);
  if (!offset) return path + " has no stamp area, or more than one";
  std::uint64_t checksum = program_checksum(bytes, *offset);
  char stamp[8];
  for (int i = 0; i < 8; ++i) stamp[i] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(*offset + kStampMarkerSize));
  file.write(stamp, sizeof stamp);
  file.flush();
  if (!file) return path + " cannot be written";
  return {};
}

std::string check_program_file(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!read_file(path, bytes, error)) return "the program file " + error;
  std::optional<std::size_t> offset = find_stamp(bytes);
  if (!offset) return "the program file carries no integrity stamp";
  if (program_checksum(bytes, *offset) != stored_checksum(bytes, *offset)) {
    return "the program file is damaged (its checksum does not match)";
  }
  return {};
}

}  // namespace olvarine::platform
