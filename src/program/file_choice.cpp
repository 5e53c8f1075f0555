#include "program/file_choice.h"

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
  for (const std::string& name : names) {
    entries.push_back({files::strip_extension(name).substr(0, screen::kListEntryLength)});
  }
  int chosen = screen::choose_from_list(screen, entries, kFileListTitle, kFileListWidth);
  if (chosen < 1 || chosen > static_cast<int>(names.size())) return "";
  return names[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace olvarine::program
