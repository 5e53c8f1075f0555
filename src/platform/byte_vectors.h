// Sixteen bytes at a time, for the passes over a large text: a vector that the compiler keeps in
// one register where the processor has them, and the high bit of each of its bytes as one number,
// which x86 processors give in one instruction and any other in a few.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace olvarine::platform {

using Bytes16 [[gnu::vector_size(16)]] = signed char;

// Bit i is the high bit of byte i: of a comparison's result, whether byte i compared true.
inline std::uint32_t high_bits(Bytes16 bytes) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(bytes)));
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes, sizeof halves);
  std::uint32_t bits = 0;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t value = halves[half];
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    // Each byte's high bit brought down and multiplied into the top byte, the first byte's lowest.
    bits |=
        static_cast<std::uint32_t>(((value & 0x8080808080808080) >> 7) * 0x0102040810204080 >> 56)
        << (8 * half);
  }
  return bits;
#endif
}

}  // namespace olvarine::platform
