#include "platform/terminal/terminal_type.h"

#include <gtest/gtest.h>

namespace olvarine::platform {
namespace {

struct EnvironmentCase {
  const char* term;
  const char* sty;
  const char* tmux;
  bool in_screen;
};

// GNU screen is known by STY, which tmux never sets, or by a TERM of its own names where no tmux
// stands between (tmux also calls its terminal "screen"). Elsewhere the mouse stays on.
TEST(TerminalType, GnuScreenIsKnownByStyOrByItsTermOutsideTmux) {
  const EnvironmentCase cases[] = {
      {"screen", nullptr, nullptr, true},
      {"screen.xterm-256color", nullptr, nullptr, true},
      {"screen-256color", nullptr, nullptr, true},
      {"xterm-256color", "1234.pts-0.host", nullptr, true},
      {"screen", "1234.pts-0.host", "/tmp/tmux-0/default,1,0", true},
      {"screen", nullptr, "/tmp/tmux-0/default,1,0", false},
      {"tmux-256color", nullptr, "/tmp/tmux-0/default,1,0", false},
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", "", "", false},
      {"screenplay", nullptr, nullptr, false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(no TERM)") + " STY=" + (c.sty ? c.sty : "-") +
                 " TMUX=" + (c.tmux ? c.tmux : "-"));
    EXPECT_EQ(runs_in_gnu_screen(c.term, c.sty, c.tmux), c.in_screen);
  }
}

}  // namespace
}  // namespace olvarine::platform
