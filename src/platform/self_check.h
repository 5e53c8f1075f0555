// The program's check of its own executable file. The build stamps a checksum of the file into a
// reserved area of it; at start-up the program computes the checksum again (with that area's
// checksum bytes taken as zeros) and refuses to run from a file that does not match.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace olvarine::platform {

// The stamp area: a marker that occurs once in the file, then the checksum, 8 bytes little-endian.
inline constexpr std::size_t kStampMarkerSize = 32;
inline constexpr std::size_t kStampSize = kStampMarkerSize + 8;

// The marker bytes that open the stamp area.
std::vector<std::uint8_t> stamp_marker();

// Where the stamp area begins in a file, or nothing when the marker is missing or occurs twice.
std::optional<std::size_t> find_stamp(std::span<const std::uint8_t> file);

// The checksum of a file whose stamp area begins at `stamp_offset`; its checksum bytes count as
// zeros.
std::uint64_t program_checksum(std::span<const std::uint8_t> file, std::size_t stamp_offset);

// Writes the checksum into the file's stamp area. Returns an empty string, or what went wrong.
std::string stamp_program_file(const std::string& path);

// Checks a program file. Returns an empty string when it passes, or why it does not.
std::string check_program_file(const std::string& path);

// The file the running program was started from.
inline constexpr char kRunningProgramFile[] = "/proc/self/exe";

}  // namespace olvarine::platform
