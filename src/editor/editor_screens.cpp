#include "editor/editor_screens.h"

#include "program/backdrop.h"
#include "program/framed_screen.h"

namespace olvarine::editor {

void draw_editor_screen(screen::Screen& screen, bool with_status_line) {
  program::draw_framed_screen(screen, kEditorTitle, program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  if (with_status_line) program::draw_status_line(screen);
}

}  // namespace olvarine::editor
