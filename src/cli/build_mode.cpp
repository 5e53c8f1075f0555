#include "cli/build_mode.h"

#include "cli/check_mode.h"
#include "cli/file_reading.h"
#include "cli/puzzle_reading.h"
#include "files/file_names.h"
#include "files/housekeeping.h"
#include "files/play_record.h"
#include "files/puzzle_limits.h"
#include "files/source_file.h"
#include "layout/puzzle_building.h"
#include "platform/run_time_error.h"
#include "strings/string_operations.h"

namespace olvarine::cli {
namespace {

constexpr char kBuildUsage[] = "usage: olvarine --build FILE NAME";

// Every reason why the list cannot be built, each naming its line.
std::vector<std::string> refusals_of(const std::string& path, const QuotationList& list) {
  std::vector<std::string> refusals;
  if (strings::is_blank(list.author)) {
    refusals.push_back(path + ": no 'author:' before the first puzzle");
  }
  if (list.puzzles.empty()) refusals.push_back(path + ": no puzzle");
  if (list.puzzles.size() > static_cast<std::size_t>(files::kMaxPuzzles)) {
    refusals.push_back(path + ": " + std::to_string(list.puzzles.size()) +
                       " puzzles, a file holds at most " + std::to_string(files::kMaxPuzzles));
  }
  files::SourceRecord record;
  int number = 0;
  for (const ListedPuzzle& listed : list.puzzles) {
    PuzzleToCheck puzzle = puzzle_from_list(listed, ++number, record);
    std::vector<std::string> reasons = build_refusals(puzzle);
    if (listed.texts.description.empty()) reasons.push_back("no description");
    if (listed.texts.completion_line.empty()) reasons.push_back("no completion line");
    for (const std::string& reason : reasons) {
      refusals.push_back(path + ":" + std::to_string(listed.line) + ": puzzle " +
                         std::to_string(number) + ": " + reason);
    }
  }
  return refusals;
}

// NAME with the extension of its last component replaced by ".ols", as the editor names it.
std::string source_name_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::size_t component = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.find('.', component);
  return name.substr(0, dot) + files::kSourceFileExtension;
}

// The folder NAME lies in, when it names one that does not exist or is no folder ("" when NAME
// names none or a folder that exists).
std::string missing_folder_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return "";
  std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  return files::is_folder(folder) ? "" : folder;
}

}  // namespace

void write_puzzle_files(const QuotationList& list, const std::string& source_name,
                        layout::StartIndexGenerator& generator) {
  files::SourceFile source_file;
  files::SourceRecord buffer;
  files::PlayRecord play_record;
  files::open_source_file(source_file, source_name);
  files::write_author_name(source_file, buffer, list.author);
  for (const ListedPuzzle& listed : list.puzzles) {
    files::add_puzzle(source_file, buffer, [&](files::SourceRecord& record) {
      return layout::make_puzzle(record, listed.texts, generator).generated;
    });
  }
  files::EditingEndFlags flags;
  files::save_sequence(source_file, source_name, flags, buffer, play_record);
}

int run_build(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty()) {
    report_error(kBuildUsage);
    return kExitUnreadable;
  }
  const std::string& path = arguments[0];
  FileBytes file = read_file(files::resolve_name(path));
  if (file.outcome == FileReading::kNotOpened) {
    report_error(path + ": cannot be read");
    return kExitUnreadable;
  }
  ListReading reading = read_quotation_list(file.bytes);
  if (file.outcome == FileReading::kFailed) reading.errors.push_back({0, "cannot be read"});
  for (const ListError& error : reading.errors) {
    report_error(path + ":" + std::to_string(error.line) + ": " + error.message);
  }
  if (!reading.errors.empty()) return kExitUnreadable;
  std::vector<std::string> refusals = refusals_of(path, reading.list);
  for (const std::string& refusal : refusals) report_error(refusal);
  if (!refusals.empty()) return kExitSomeFail;

  const std::string& name = arguments[1];
  std::size_t component = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
  if (component == name.size() || name[component] == '.') {
    report_error(name + ": NAME must end in the name of the files, such as quotes");
    return kExitUnreadable;
  }
  if (std::string folder = missing_folder_of(name); !folder.empty()) {
    report_error(folder + ": there is no such folder");
    return kExitUnreadable;
  }
  std::string source_name = source_name_of(name);
  if (files::name_exists(source_name)) {
    report_error(source_name + " exists already: nothing written");
    return kExitSomeFail;
  }
  try {
    layout::StartIndexGenerator generator;
    write_puzzle_files(reading.list, source_name, generator);
  } catch (const platform::RunTimeError& failure) {
    report_error(platform::run_time_error_report(failure));
    return kExitUnreadable;
  }
  return kExitAllPass;
}

}  // namespace olvarine::cli
