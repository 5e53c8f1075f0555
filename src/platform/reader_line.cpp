#include <algorithm>

#include "platform/console.h"

namespace olvarine::platform {

std::string reader_line_text(std::string_view sentence) {
  std::string line(sentence.substr(0, std::min<std::size_t>(sentence.size(), kScreenColumns)));
  for (char& c : line) {
    if (c < ' ' || c > '~') c = ' ';  // a char is signed here: bytes past 127 are below ' '
  }
  return line;
}

}  // namespace olvarine::platform
