/*
 * Turns puzzles of a file into crossword files in the ipuz or jpz format. The arguments become an
 * ExportRequest, export_puzzles() checks the output against the choice of one puzzle or all, and
 * the texts are all made in memory before write_files() touches the disk. Refusals and failed
 * writes travel as SheetError to run_export_mode(), which prints the error and returns the exit
 * code.
 */
#include "cli/export_mode.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "cli/error_report.h"
#include "formats/crossword_files.h"
#include "formats/crossword_grid.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"
#include "sheets/sheet_file.h"

namespace olvarine::cli {
namespace {

struct ExportRequest {
  std::string file_name;
  // Kept as typed; sheets::parse_puzzle_choice() makes a number of it, where 0 stands for all the
  // puzzles.
  std::string choice;
  std::string out;
  std::optional<CrosswordFormat> format;  // from --format
};

[[noreturn]] void refuse_export_usage(const std::string& what) {
  throw sheets::SheetError(what + "; usage: olvarine " + kExportUsage);
}

// Changes only the ASCII letters, whatever the locale, and leaves the bytes of other characters as
// they are.
std::string lower_cased_name(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Matches lower case only: --format IPUZ is refused, while format_of_extension() lowers the case
// first and so takes OUT.IPUZ.
std::optional<CrosswordFormat> format_by_name(const std::string& name) {
  if (name == "ipuz") return CrosswordFormat::kIpuz;
  if (name == "jpz") return CrosswordFormat::kJpz;
  return std::nullopt;
}

std::optional<CrosswordFormat> format_of_extension(const std::string& name) {
  std::string extension = lower_cased_name(std::filesystem::path(name).extension().string());
  // extension() keeps its dot, so ".jpz" is looked up as "jpz". The test for an empty one has to
  // come first, as substr(1) throws on an empty string.
  return extension.empty() ? std::nullopt : format_by_name(extension.substr(1));
}

ExportRequest parse_export_request(const std::vector<std::string>& arguments) {
  ExportRequest request;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--format") {
      if (i + 1 >= arguments.size()) refuse_export_usage("--format needs a value");
      const std::string& name = arguments[++i];
      // When --format is given more than once, the last one counts.
      request.format = format_by_name(name);
      if (!request.format) refuse_export_usage("--format " + name + ": the format is ipuz or jpz");
    } else if (argument.size() > 1 && argument.front() == '-') {
      refuse_export_usage(argument + ": unknown option");
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 3)
    refuse_export_usage("a file, a puzzle number and an output are needed");
  request.file_name = positional[0];
  request.choice = positional[1];
  request.out = positional[2];
  return request;
}

// With an error code is_directory() does not throw: a name that is missing or cannot be looked up
// is simply no folder.
bool names_folder(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

std::string text_of(const files::PlayRecord& record, const std::string& author,
                    CrosswordFormat format) {
  formats::CrosswordGrid grid = formats::crossword_of(record, author);
  return format == CrosswordFormat::kIpuz ? formats::ipuz_text(grid) : formats::jpz_text(grid);
}

// The files of the puzzles, each written whole beside its name; then all put in place.
void write_files(const std::vector<std::string>& names, const std::vector<std::string>& texts) {
  // Held by pointer, so that the files stay where they are when the vector grows.
  std::vector<std::unique_ptr<platform::ReplacementFile>> files;
  try {
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto& file = files.emplace_back(std::make_unique<platform::ReplacementFile>(names[i]));
      file->write(texts[i].data(), texts[i].size());
      file->finish();
    }
    // A loop of its own: the first name is touched only once every file has been written and
    // finished, so a full disk at the third file leaves all the names as they were.
    for (auto& file : files) file->put_in_place();
  } catch (const platform::RunTimeError& failure) {
    // run_export_mode() catches SheetError alone, so the failure is reworded as one, with the
    // file's name and the system's reason.
    throw sheets::SheetError(failure.file_name() +
                             ": cannot write: " + std::strerror(failure.error_number()));
  }
}

void export_puzzles(const ExportRequest& request) {
  int choice = sheets::parse_puzzle_choice(request.file_name, request.choice);
  if (choice != 0) {
    // What can be refused from the arguments and the output's name is refused before the puzzle
    // file is read.
    if (request.format)
      refuse_export_usage("--format is for all; one puzzle's OUT names its format");
    if (names_folder(request.out)) {
      throw sheets::SheetError(request.out +
                               ": a folder; one puzzle goes into a file, OUT.ipuz or OUT.jpz");
    }
    std::optional<CrosswordFormat> format = format_of_extension(request.out);
    if (!format)
      throw sheets::SheetError(request.out + ": the name of the file ends in .ipuz or .jpz");
    sheets::SheetPuzzles puzzles = sheets::read_sheet_puzzles(request.file_name, choice);
    write_files({request.out}, {text_of(puzzles.records.front(), puzzles.origin.author, *format)});
    std::printf("wrote %s\n", request.out.c_str());
    return;
  }
  if (!names_folder(request.out)) {
    throw sheets::SheetError(request.out +
                             ": not a folder; all the puzzles go into a folder, one file each");
  }
  CrosswordFormat format = request.format.value_or(CrosswordFormat::kIpuz);
  sheets::SheetPuzzles puzzles = sheets::read_sheet_puzzles(request.file_name, 0);
  std::vector<std::string> names;
  std::vector<std::string> texts;
  for (const files::PlayRecord& record : puzzles.records) {
    // names holds one entry for each record already handled, so its size is this record's offset:
    // with first_number 1, the third record finds two names and gets number 3.
    int number = puzzles.first_number + static_cast<int>(names.size());
    names.push_back(exported_file_name(request.out, puzzles.origin.file_name, number,
                                       puzzles.origin.puzzle_count, format));
    texts.push_back(text_of(record, puzzles.origin.author, format));
  }
  write_files(names, texts);
  std::printf("wrote %zu file%s in %s\n", names.size(), names.size() == 1 ? "" : "s",
              request.out.c_str());
}

}  // namespace

std::string exported_file_name(const std::string& folder, const std::string& puzzle_file,
                               int number, int puzzle_count, CrosswordFormat format) {
  std::string own = std::filesystem::path(puzzle_file).stem().string();
  std::string digits = std::to_string(number);
  // Pads with zeros to the width of the puzzle count, so that the names sort in puzzle order:
  // number 7 of 120 in quotes.ols becomes quotes-007.ipuz. min() keeps the unsigned subtraction
  // from wrapping round when the number has more digits than the count; no zeros are added then.
  digits.insert(0,
                std::to_string(puzzle_count).size() -
                    std::min(digits.size(), std::to_string(puzzle_count).size()),
                '0');
  std::string extension = format == CrosswordFormat::kIpuz ? ".ipuz" : ".jpz";
  return (std::filesystem::path(folder) / (own + "-" + digits + extension)).string();
}

int run_export_mode(const std::vector<std::string>& arguments) {
  try {
    export_puzzles(parse_export_request(arguments));
    std::fflush(stdout);
    return kExitAllPass;
  } catch (const sheets::SheetError& error) {
    report_error(error.what());
    return kExitUnreadable;
  }
}

}  // namespace olvarine::cli
