// The other-programs screen: the maker's other programs, and the request form printed with Y.
#pragma once

#include <string_view>

#include "program/program.h"

namespace olvarine::shell {

inline constexpr std::string_view kPrinterNotReady = "the printer is not ready";

// Shows the screen until a key: Y or y prints the request form when the printer is ready and
// otherwise says that it is not; any other key (or a mouse code) only leaves. The screen is left
// to the caller to redraw.
void show_other_programs(program::Program& program);

}  // namespace olvarine::shell
