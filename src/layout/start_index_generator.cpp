#include "layout/start_index_generator.h"

namespace olvarine::layout {

std::uint32_t StartIndexGenerator::next_value() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int StartIndexGenerator::next_start_index(int count) {
  if (count < 1) count = 1;
  // The generator yields 1 .. 2^32 - 1, each once per period. Values past the largest whole
  // multiple of count are drawn again, so that no index is favoured.
  const std::uint32_t range = 0xFFFFFFFFu;  // how many distinct values there are
  const std::uint32_t divisor = static_cast<std::uint32_t>(count);
  const std::uint32_t accepted = range - range % divisor;
  std::uint32_t value = next_value() - 1;
  while (value >= accepted) value = next_value() - 1;
  return static_cast<int>(value % divisor) + 1;
}

}  // namespace olvarine::layout
