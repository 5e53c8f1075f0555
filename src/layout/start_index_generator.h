// The one random draw of the program: the table entry the first letter column starts from.
#pragma once

#include <cstdint>

namespace olvarine::layout {

// A 32-bit xorshift generator. It starts from the same fixed state in every run and is never
// reseeded, so a given sequence of puzzle entries gets the same boards every time.
class StartIndexGenerator {
 public:
  // A start index 1..count, each value equally likely (count below 1 is taken as 1).
  int next_start_index(int count);

  bool operator==(const StartIndexGenerator&) const = default;

 private:
  static constexpr std::uint32_t kFixedState = 0x2545F491u;

  std::uint32_t next_value();

  std::uint32_t state_ = kFixedState;
};

}  // namespace olvarine::layout
