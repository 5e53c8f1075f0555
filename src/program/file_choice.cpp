#include "program/file_choice.h"

#include <algorithm>

#include "files/file_names.h"
#include "screen/list_chooser.h"

namespace olvarine::program {
std::vector<std::string> file_list_names(const std::string& wildcard) {
  std::vector<std::string> names = files::matching_file_names(wildcard);
  if (names.size() > kMaxFileListEntries) names.resize(kMaxFileListEntries);
  return names;
}

std::string choose_file_name(screen::Screen& screen, const std::vector<std::string>& names) {
  // Only a directory or a hidden file matched: there is nothing to choose from.
  if (names.empty()) return "";
  std::vector<screen::ListEntry> entries;
  entries.reserve(names.size());
  // The list is as wide as its longest name, so that names received from elsewhere, longer than
  // the editor makes them, show whole.
  int width = kFileListWidth;
  for (const std::string& name : names) {
    entries.push_back({files::strip_extension(name).substr(0, screen::kListEntryLength)});
    width = std::max(width, static_cast<int>(entries.back().text.size()));
  }
  int chosen = screen::choose_from_list(screen, entries, kFileListTitle, width);
  if (chosen < 1 || chosen > static_cast<int>(names.size())) return "";
  return names[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace olvarine::program
