#include "program/messages.h"

#include "screen/windows.h"

namespace olvarine::program {

using namespace screen::drawing;

void show_message(screen::Screen& screen, std::string_view message) {
  int width = static_cast<int>(message.size()) + 2;
  screen::message_box(screen, {(screen::kColumns - width) / 2 + 1, 5}, on(kYellow, kRed),
                      BoxStyle::kDouble, message);
}

}  // namespace olvarine::program
