// A scripted console that keeps every screen the program presents, with the virtual time it was
// presented at, so that animations and whole runs can be followed frame by frame.
#pragma once

#include <vector>

#include "platform/scripted_console.h"
#include "support/screen_text.h"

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

using testing::cell_of;

}  // namespace olvarine::shell
