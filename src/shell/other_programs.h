// The other-programs screen: the maker's other programs, and the request form printed with Y.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"

namespace olvarine::shell {

inline constexpr std::string_view kPrinterNotReady = "the printer is not ready";
// A spooler that refused the job without saying why.
inline constexpr std::string_view kSpoolerRefused = " The print spooler refused the job. ";

// The message box text for a job the spooler refused: its reason as a line the screen can show
// (control characters gone, each character beyond ASCII a "?"), cut to fit the box across the
// screen, a blank at each end; kSpoolerRefused when there is no reason.
std::string spooler_refusal_message(std::string_view reason);

// Shows the screen until a key: Y or y prints the request form when the printer is ready and
// otherwise says that it is not; a spooler that refuses the job is told in a message box and the
// program goes on. Any other key (or a mouse code) only leaves. The screen is left to the caller
// to redraw.
void show_other_programs(program::Program& program);

}  // namespace olvarine::shell
