// The sizes of the records in the play file and the source file, for the code that reads and
// writes whole records without looking inside them.
#pragma once

#include <cstddef>

namespace olvarine::files {

inline constexpr std::size_t kPlayRecordSize = 2502;
inline constexpr std::size_t kSourceRecordSize = 2800;

}  // namespace olvarine::files
