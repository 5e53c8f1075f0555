// A scripted console that keeps every screen the program presents, with the virtual time it was
// presented at, so that animations and whole runs can be followed frame by frame.
#pragma once

#include <vector>

#include "platform/scripted_console.h"

namespace olvarine::shell {

class RecordingConsole : public platform::ScriptedConsole {
 public:
  struct Frame {
    platform::Millis time;
    platform::ScreenCells cells;
    platform::Cursor cursor;
  };

  void present(const platform::ScreenCells& cells, const platform::Cursor& cursor) override {
    ScriptedConsole::present(cells, cursor);
    frames.push_back({now(), cells, cursor});
  }

  std::vector<Frame> frames;
};

inline const platform::Cell& cell_of(const platform::ScreenCells& cells, int x, int y) {
  return cells[static_cast<std::size_t>((y - 1) * platform::kScreenColumns + (x - 1))];
}

}  // namespace olvarine::shell
