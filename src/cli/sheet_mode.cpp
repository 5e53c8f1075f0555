/*
 * Turns the arguments of sheet mode into printed puzzles and an exit code. They are parsed into
 * one request, the chosen puzzles are read and made into sheets, and the sheets go either to a PDF
 * or as text to the given stream. A SheetError thrown on the way is caught in run_sheet_mode,
 * which prints it as one line on the error stream; other exceptions pass through.
 */
#include "cli/sheet_mode.h"

#include <optional>

#include "cli/paper.h"
#include "cli/pdf_sheet.h"
#include "cli/sheet.h"
#include "cli/sheet_file.h"
#include "cli/text_sheet.h"
#include "strings/visible_text.h"

namespace olvarine::cli {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 2;

struct SheetRequest {
  std::string file_name;
  std::string choice;
  SheetKind kind = SheetKind::kPuzzle;
  std::optional<std::string> pdf_name;
  std::optional<Paper> paper;
  int sheets_per_page = 1;
};

[[noreturn]] void refuse_usage(const std::string& what) {
  throw SheetError(what + "; usage: olvarine " + kSheetUsage);
}

// Moves i onto the value, so that the caller's loop does not read it again as an option. The value
// is taken as it stands, even when it begins with a dash.
std::string value_after(const std::vector<std::string>& arguments, std::size_t& i) {
  if (i + 1 >= arguments.size()) refuse_usage(arguments[i] + " needs a value");
  return arguments[++i];
}

SheetRequest parse_request(const std::vector<std::string>& arguments) {
  SheetRequest request;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--solution") {
      request.kind = SheetKind::kSolution;
    } else if (argument == "--pdf") {
      request.pdf_name = value_after(arguments, i);
    } else if (argument == "--paper") {
      std::string name = value_after(arguments, i);
      request.paper = paper_by_name(name);
      if (!request.paper) refuse_usage("--paper " + name + ": the paper is a4 or letter");
    } else if (argument == "--per-page") {
      std::string count = value_after(arguments, i);
      if (count != "1" && count != "2") {
        refuse_usage("--per-page " + count + ": a page takes 1 or 2");
      }
      request.sheets_per_page = count == "2" ? 2 : 1;
    } else if (argument.size() > 1 && argument.front() == '-') {
      // A lone "-" does not come here: it is one character long and counts as a positional
      // argument.
      refuse_usage(argument + ": unknown option");
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) refuse_usage("a file and a puzzle number are needed");
  // Checked after the loop, because --pdf may come after --per-page.
  if (request.sheets_per_page == 2 && !request.pdf_name) {
    refuse_usage("--per-page 2: only a PDF puts two puzzles on a page");
  }
  request.file_name = positional[0];
  request.choice = positional[1];
  return request;
}

void make_sheets(const SheetRequest& request, std::FILE* out, const std::string& pdf_module) {
  int choice = parse_puzzle_choice(request.file_name, request.choice);
  SheetPuzzles puzzles = read_sheet_puzzles(request.file_name, choice);
  std::vector<Sheet> sheets;
  for (const files::PlayRecord& record : puzzles.records) {
    sheets.push_back(make_sheet(record, request.kind));
    // The sheet is already in the list, so its place is the size less 1: with first_number 5, the
    // second sheet gets 5 + 2 - 1 = 6.
    sheets.back().number = puzzles.first_number + static_cast<int>(sheets.size()) - 1;
  }
  if (request.pdf_name) {
    PdfPages pages{request.paper.value_or(paper_of_locale()), request.sheets_per_page};
    write_pdf_sheets(sheets, puzzles.origin, pages, *request.pdf_name, pdf_module);
    return;
  }
  write_text_sheets(sheets, out);
  // The text writer does not check its output calls. An earlier error stays set on the stream for
  // ferror, while bytes still in the buffer can fail as late as the flush, so both are asked.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    throw SheetError("standard output: cannot write the sheet");
  }
}

}  // namespace

int run_sheet_mode(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors,
                   const std::string& pdf_module) {
  try {
    // Parsing stands inside the try, so that a usage mistake is reported in the same way as a
    // failure while the sheets are made.
    make_sheets(parse_request(arguments), out, pdf_module);
    return kExitSuccess;
  } catch (const SheetError& error) {
    std::fprintf(errors, "olvarine: %s\n", strings::visible_text(error.what()).c_str());
    std::fflush(errors);
    return kExitFailure;
  }
}

int run_sheet_mode(const std::vector<std::string>& arguments) {
  return run_sheet_mode(arguments, stdout, stderr, pdf_module_path());
}

}  // namespace olvarine::cli
