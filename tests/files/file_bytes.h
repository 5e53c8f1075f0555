// Files as bytes, and the records of a file's bytes, for the tests that read and write files
// without looking inside their records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace olvarine::testing {

inline std::vector<std::uint8_t> file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

template <typename Record>
void append_bytes(std::vector<std::uint8_t>& bytes, const Record& encoded) {
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

// The records of a file's bytes, a trailing part-record left out.
template <std::size_t kSize>
std::vector<std::vector<std::uint8_t>> split_records(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::vector<std::uint8_t>> records;
  for (std::size_t at = 0; at + kSize <= bytes.size(); at += kSize) {
    records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + kSize));
  }
  return records;
}

}  // namespace olvarine::testing
