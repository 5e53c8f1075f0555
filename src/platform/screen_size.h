// The size of the PC's text screen, which the records' cell places and the board's layout are
// measured in as well as the consoles: 80 columns of 25 rows, counted from 1.
#pragma once

namespace olvarine::platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

}  // namespace olvarine::platform
