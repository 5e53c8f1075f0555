// The command-line modes on a file from anywhere, as main() runs them: the input's first bytes
// choose the kind of file and each mode's arguments, the rest is the file, put in a folder of its
// own. --check, --build and --sheet (as text, or as a PDF drawn by the PDF module) run on it, and
// on a play file the look that main() takes at a play file named on the command line. Around each
// mode: nothing may reach the standard output or the error stream that a terminal would take as
// a control, every error line is the program's own ("olvarine: ..."), and the folder may change
// only by the files the mode names: none for --check, NAME.ols and NAME.OLP for a --build that
// succeeds, the PDF for a --pdf that succeeds. What a mode writes must hold: the check's lines
// have their six fields, the built files are whole records and their every puzzle can be printed,
// a text sheet's pages fit 60 lines of 80 characters. Any failure aborts.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_mode.h"
#include "cli/command_line.h"
#include "cli/play_file_argument.h"
#include "cli/sheet_mode.h"
#include "command_line_input.h"
#include "files/play_record.h"
#include "files/puzzle_limits.h"
#include "files/source_record.h"
#include "sheets/text_sheet.h"
#include "watched_run.h"

namespace {

using namespace olvarine;
using namespace olvarine::fuzzing;
using namespace olvarine::fuzzing::command_line;
using Arguments = std::vector<std::string>;

// Words of the seeds' quotations and a few more: enough for readings to be found and searched.
constexpr char kWords[] =
    "a\ni\nto\nbe\nor\nnot\nthe\nis\nit\non\nno\nwill\nwile\nwell\ndone\nsaid\nthat\nbest\n"
    "time\ntimes\nworst\nwas\nof\nand\ndon't\nman\nmen\nan\nat\nas\ncat\nmat\nact\ntam\n";

std::string words_file;

struct ModeRun {
  int exit_code = 0;
  Streams streams;
  FolderContents added;  // the files the mode added to the work folder
};

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::size_t characters_of(std::string_view line) {
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Runs one mode with both streams captured and checks what every mode must keep to.
template <typename Run>
ModeRun run_mode(std::string_view step, Run run, bool page_breaks = false) {
  const FolderContents before = work_folder_contents();
  ModeRun mode;
  {
    CapturedStreams capture;
    mode.exit_code = run();
    mode.streams = capture.take();
  }
  require_visible(mode.streams, step, page_breaks);
  mode.added = files_added(before, work_folder_contents(), step);
  require(mode.exit_code >= 0 && mode.exit_code <= 2, step,
          "exit code " + std::to_string(mode.exit_code));
  const std::string& errors = mode.streams.errors;
  require(errors.empty() || errors.back() == '\n', step, "an error line without its end");
  for (std::string_view line : lines_of(errors)) {
    require(line.starts_with("olvarine: ") && line.size() > 10, step,
            "an error line that is not the program's: " + std::string(line.substr(0, 80)));
  }
  return mode;
}

// A mode through the table main() consults. (--sheet is run by its own function, which can be
// given the PDF module of this build.)
int run_named_mode(const std::string& option, const Arguments& arguments) {
  Arguments parameters = {option};
  parameters.insert(parameters.end(), arguments.begin(), arguments.end());
  std::optional<int> exit_code = cli::run_command_line_mode(parameters);
  require(exit_code.has_value(), option, "not a mode of the command line");
  return *exit_code;
}

void require_nothing_added(const ModeRun& mode, std::string_view step) {
  if (!mode.added.empty()) fail(step, "left " + mode.added.begin()->first + " in the folder");
}

ModeRun check(const Arguments& arguments) {
  ModeRun mode = run_mode("--check", [&] { return run_named_mode("--check", arguments); });
  require_nothing_added(mode, "--check");
  int last_number = 0;
  for (std::string_view line : lines_of(mode.streams.out)) {
    require(std::count(line.begin(), line.end(), '\t') == 5, "--check",
            "a line without its six fields: " + std::string(line.substr(0, 80)));
    const std::string number(line.substr(0, line.find('\t')));
    const bool digits =
        !number.empty() && number.size() <= 4 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    require(digits && std::stoi(number) > last_number, "--check",
            "a line that does not begin with a later puzzle's number");
    last_number = std::stoi(number);
  }
  return mode;
}

Arguments check_arguments(CheckArguments choice, const std::string& file) {
  switch (choice) {
    case CheckArguments::kFileThenWords: return {file, "--words", words_file};
    case CheckArguments::kWordsThenFile: return {"--words", words_file, file};
    case CheckArguments::kMissingWordList: return {file, "--words", run_folder() + "/no-words"};
    case CheckArguments::kTwoFiles: break;
  }
  return {file, file};
}

// The pages of a text sheet, each of which must fit its page.
std::size_t text_pages(const ModeRun& mode) {
  const std::string& out = mode.streams.out;
  std::size_t pages = 0;
  for (std::size_t start = 0; start <= out.size(); ++pages) {
    std::size_t end = std::min(out.find(sheets::kFormFeed, start), out.size());
    std::vector<std::string_view> lines =
        lines_of(std::string_view(out).substr(start, end - start));
    require(lines.size() <= static_cast<std::size_t>(sheets::kTextPageLines), "--sheet",
            "a page of " + std::to_string(lines.size()) + " lines");
    for (std::string_view line : lines) {
      require(characters_of(line) <= 80, "--sheet", "a line wider than 80 characters");
    }
    start = end + 1;
  }
  return pages;
}

std::string puzzle_choice(std::uint8_t byte) {
  if (byte == kAllPuzzles) return "all";
  if (byte <= files::kMaxPuzzles) return std::to_string(byte);
  return byte % 2 == 1 ? "0" : "first";
}

Arguments sheet_arguments(SheetOptions options, const std::string& file,
                          const std::string& choice) {
  Arguments arguments = {file, choice};
  switch (options) {
    case SheetOptions::kText: return arguments;
    case SheetOptions::kTextSolution: arguments.push_back("--solution"); break;
    case SheetOptions::kPdf: arguments.insert(arguments.end(), {"--pdf", "out.pdf"}); break;
    case SheetOptions::kPdfLetterSolution:
      arguments.insert(arguments.end(), {"--paper", "letter", "--solution", "--pdf", "out.pdf"});
      break;
    case SheetOptions::kUnknownPaper: arguments.insert(arguments.end(), {"--paper", "b5"}); break;
    case SheetOptions::kPdfWithoutName: arguments.push_back("--pdf"); break;
    case SheetOptions::kPdfInMissingFolder:
      arguments.insert(arguments.end(), {"--pdf", "nowhere/out.pdf"});
      break;
    case SheetOptions::kUnknownOption: arguments.push_back("--colour"); break;
  }
  return arguments;
}

bool asks_for_pdf(SheetOptions options) {
  return options == SheetOptions::kPdf || options == SheetOptions::kPdfLetterSolution;
}

// --sheet; returns its exit code. `puzzles` is how many puzzles the file offers, when known.
int sheet(const Arguments& arguments, SheetOptions options, std::int64_t puzzles) {
  const bool text = options == SheetOptions::kText || options == SheetOptions::kTextSolution;
  ModeRun mode = run_mode(
      "--sheet",
      [&] { return cli::run_sheet_mode(arguments, stdout, stderr, OLVARINE_PDF_MODULE_FILE); },
      text);
  require(mode.exit_code != 1, "--sheet", "exit code 1");
  if (mode.exit_code != 0) {
    require_nothing_added(mode, "--sheet");
    require(mode.streams.out.empty(), "--sheet", "a sheet printed before an error");
    require(lines_of(mode.streams.errors).size() == 1, "--sheet", "not one error line");
    return mode.exit_code;
  }
  require(mode.streams.errors.empty(), "--sheet", "an error line after a sheet");
  require(text || asks_for_pdf(options), "--sheet", "wrong options accepted");
  if (text) {
    require_nothing_added(mode, "--sheet");
    require(!mode.streams.out.empty(), "--sheet", "an empty sheet");
    const std::size_t pages = text_pages(mode);
    const bool all = arguments[1] == "all";
    require(puzzles < 0 || pages == static_cast<std::size_t>(all ? puzzles : 1), "--sheet",
            std::to_string(pages) + " pages");
    return 0;
  }
  require(mode.streams.out.empty(), "--sheet", "a PDF sheet printed on the standard output");
  require(mode.added.size() == 1 && mode.added.count("out.pdf") == 1, "--sheet",
          "a PDF sheet left other files than out.pdf");
  require(mode.added.at("out.pdf").starts_with("%PDF-"), "--sheet", "out.pdf is no PDF");
  return 0;
}

std::int64_t records_in(const std::string& bytes, std::size_t record_size) {
  return static_cast<std::int64_t>(bytes.size() / record_size);
}

// A build that succeeded made the two files, of whole records, one puzzle for each record of
// the source file but its header, every puzzle one that a sheet can show.
void check_built_files(const ModeRun& build, const std::string& folder) {
  const std::string source = folder + "out.ols";
  const std::string play = folder + "out.OLP";
  require(build.added.count(source) == 1 && build.added.count(play) == 1 && build.added.size() == 2,
          "--build", "did not write exactly NAME.ols and NAME.OLP");
  const std::string& source_bytes = build.added.at(source);
  const std::string& play_bytes = build.added.at(play);
  require(source_bytes.size() % files::kSourceRecordSize == 0 &&
              play_bytes.size() % files::kPlayRecordSize == 0,
          "--build", "a file of part-records");
  const std::int64_t puzzles = records_in(play_bytes, files::kPlayRecordSize) - 1;
  require(puzzles >= 1 && records_in(source_bytes, files::kSourceRecordSize) == puzzles + 1,
          "--build", "the files hold different puzzles");
  for (SheetOptions options : {SheetOptions::kText, SheetOptions::kTextSolution}) {
    require(sheet(sheet_arguments(options, play, "all"), options, puzzles) == 0, "--build",
            "a built puzzle that no sheet can show");
  }
  for (const std::string& file : {source, play}) {
    require(check({file, "--words", words_file}).exit_code != cli::kExitUnreadable, "--build",
            "a built file that --check cannot read");
  }
}

// --build; the exit code of the list's --check (with the usual arguments) is given to compare.
void build(const std::string& list, BuildName name, int list_check) {
  std::string folder;
  if (name == BuildName::kTaken) {
    // Another author's source file, which the build must leave as it is.
    files::SourceRecord header;
    header.description = "Another Author";
    const files::SourceRecordBytes bytes = files::encode_source_record(header);
    std::ofstream("OUT.OLS", std::ios::binary) << std::string(bytes.begin(), bytes.end());
  } else if (name == BuildName::kMissingFolder) {
    folder = "nowhere/";
  } else if (name == BuildName::kInFolder) {
    ::mkdir("sub", 0700);
    folder = "sub/";
  }
  ModeRun mode = run_mode("--build", [&] {
    return run_named_mode("--build", {list, folder + "out"});
  });
  if (mode.exit_code != 0) {
    require_nothing_added(mode, "--build");
    return;
  }
  require(name == BuildName::kNew || name == BuildName::kInFolder, "--build",
          "built over a taken name or into a missing folder");
  require(list_check != cli::kExitUnreadable, "--build", "built a list that --check cannot read");
  check_built_files(mode, folder);
}

// What main() does with a play file named on the command line before the terminal is touched.
void play_file_argument(const std::string& name, const std::string& stored, std::size_t size) {
  std::string found;
  ModeRun mode = run_mode("play file argument", [&] {
    std::optional<std::string> named = cli::named_play_file({"/nl", name});
    if (!named) return 0;
    cli::PlayFileCheck check = cli::check_play_file(*named);
    if (!check.playable()) {
      std::fprintf(stderr, "olvarine: %s\n", check.problem.c_str());
      return 2;
    }
    found = check.name;
    return 0;
  });
  require_nothing_added(mode, "play file argument");
  const bool whole = size >= files::kPlayRecordSize && size % files::kPlayRecordSize == 0;
  require((mode.exit_code == 0) == whole, "play file argument",
          whole ? "a play file of whole records refused" : "a file of part-records taken");
  require(!whole || found == stored, "play file argument", "found " + found);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  set_up_watched_runs(argc, argv, "command-line-fuzz");
  words_file = run_folder() + "/words";
  std::ofstream(words_file, std::ios::binary) << kWords;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoiceBytes) return 0;
  const auto kind = static_cast<FileKind>(data[0] % kFileKinds);
  const auto check_choice = static_cast<CheckArguments>(data[1] & 3);
  const auto build_name = static_cast<BuildName>(data[1] >> 2 & 3);
  const auto sheet_options = static_cast<SheetOptions>(data[1] >> 4 & 7);
  const std::string choice = puzzle_choice(data[2]);
  const std::string bytes(reinterpret_cast<const char*>(data) + kChoiceBytes, size - kChoiceBytes);

  clear_work_folder();
  const char* const names[] = {"list.txt", "F.ols", "F.OLP", "F.OLP", "F.ipuz", "F.jpz"};
  const std::string name = names[static_cast<int>(kind)];
  const std::string stored = kind == FileKind::kPlayInLowerCase ? "f.olp" : name;
  std::ofstream(stored, std::ios::binary) << bytes;

  if (kind == FileKind::kPlay || kind == FileKind::kPlayInLowerCase) {
    play_file_argument(name, stored, bytes.size());
  }
  const int list_check = check(check_arguments(check_choice, name)).exit_code;
  const bool usual_check = check_choice == CheckArguments::kFileThenWords ||
                           check_choice == CheckArguments::kWordsThenFile;
  build(name, build_name, usual_check ? list_check : cli::kExitAllPass);
  const std::size_t record_size =
      kind == FileKind::kSource ? files::kSourceRecordSize : files::kPlayRecordSize;
  const std::int64_t puzzles =
      kind == FileKind::kList || kind == FileKind::kIpuz || kind == FileKind::kJpz
          ? -1
          : std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size() / record_size) - 1,
                                   files::kMaxPuzzles);
  sheet(sheet_arguments(sheet_options, name, choice), sheet_options, puzzles);
  return 0;
}
