#include "editor/editor_screens.h"

#include "play/board_display.h"
#include "screen/drawing.h"
#include "screen/windows.h"
#include "shell/backdrop.h"

namespace olvarine::editor {
namespace {

constexpr int kFrameDownToRow24 = 1;
constexpr int kPlainInside = 0;
constexpr int kMessageRow = 5;

}  // namespace

void draw_editor_screen(screen::Screen& screen, bool with_status_line) {
  play::draw_framed_screen(screen, kEditorTitle, kFrameDownToRow24, kPlainInside);
  if (with_status_line) shell::draw_status_line(screen);
}

void show_editor_message(screen::Screen& screen, std::string_view message) {
  int width = static_cast<int>(message.size()) + 2;
  screen::message_box(screen, (screen::kColumns - width) / 2 + 1, kMessageRow, screen::kYellow,
                      screen::kRed, static_cast<int>(screen::BoxStyle::kDouble), message);
}

}  // namespace olvarine::editor
