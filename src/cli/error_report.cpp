/*
 * Writes error lines to the standard error and keeps a long run of them short: add() counts each
 * one but prints only the first kMostErrorLines, and finish(), called after the last add(), tells
 * how many were held back.
 */
#include "cli/error_report.h"

#include <cstdio>

#include "platform/regular_file.h"
#include "strings/visible_text.h"

namespace olvarine::cli {

void report_error(const std::string& line) {
  std::fprintf(stderr, "olvarine: %s\n", strings::visible_text(line).c_str());
}

void ErrorReport::add(const std::string& line) {
  if (++count_ <= kMostErrorLines) report_error(line);
}

void ErrorReport::finish(const std::string& file) {
  if (count_ <= kMostErrorLines) return;
  // 1001 errors counted give "1 more error not shown, 1001 in all".
  const std::int64_t more = count_ - kMostErrorLines;
  report_error(file + ": " + std::to_string(more) + " more error" + (more == 1 ? "" : "s") +
               " not shown, " + std::to_string(count_) + " in all; mend these first");
}

}  // namespace olvarine::cli
