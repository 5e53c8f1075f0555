// The request form that the other-programs screen prints: 42 lines for the reader to fill in,
// fold and post to the maker.
#pragma once

#include <string>

#include "platform/printer.h"

namespace olvarine::shell {

inline constexpr int kRequestFormLines = 42;

// The form as the printer gets it, in code page 437: every line ended by carriage return and line
// feed, then a form feed and a line end.
std::string request_form();

// Prints the form as one document; a printer that fails is a run-time error, a spooler that
// refuses the job or is gone says so in the outcome.
platform::PrintOutcome print_request_form(platform::Printer& printer);

}  // namespace olvarine::shell
