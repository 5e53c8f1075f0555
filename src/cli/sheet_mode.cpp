#include "cli/sheet_mode.h"

#include <optional>

#include "cli/error_report.h"
#include "sheets/paper.h"
#include "sheets/pdf_sheet.h"
#include "sheets/sheet.h"
#include "sheets/sheet_file.h"
#include "sheets/text_sheet.h"
#include "strings/visible_text.h"

namespace olvarine::cli {
namespace {

struct SheetRequest {
  std::string file_name;
  std::string choice;
  sheets::SheetKind kind = sheets::SheetKind::kPuzzle;
  std::optional<std::string> pdf_name;
  std::optional<sheets::Paper> paper;
  int sheets_per_page = 1;
};

[[noreturn]] void refuse_usage(const std::string& what) {
  throw sheets::SheetError(what + "; usage: olvarine " + kSheetUsage);
}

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
      request.kind = sheets::SheetKind::kSolution;
    } else if (argument == "--pdf") {
      request.pdf_name = value_after(arguments, i);
    } else if (argument == "--paper") {
      std::string name = value_after(arguments, i);
      request.paper = sheets::paper_by_name(name);
      if (!request.paper) refuse_usage("--paper " + name + ": the paper is a4 or letter");
    } else if (argument == "--per-page") {
      std::string count = value_after(arguments, i);
      if (count != "1" && count != "2") {
        refuse_usage("--per-page " + count + ": a page takes 1 or 2");
      }
      request.sheets_per_page = count == "2" ? 2 : 1;
    } else if (argument.size() > 1 && argument.front() == '-') {
      refuse_usage(argument + ": unknown option");
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) refuse_usage("a file and a puzzle number are needed");
  if (request.sheets_per_page == 2 && !request.pdf_name) {
    refuse_usage("--per-page 2: only a PDF puts two puzzles on a page");
  }
  request.file_name = positional[0];
  request.choice = positional[1];
  return request;
}

void make_sheets(const SheetRequest& request, std::FILE* out, const std::string& pdf_module) {
  int choice = sheets::parse_puzzle_choice(request.file_name, request.choice);
  sheets::SheetPuzzles puzzles = sheets::read_sheet_puzzles(request.file_name, choice);
  std::vector<sheets::Sheet> chosen;
  for (const files::PlayRecord& record : puzzles.records) {
    chosen.push_back(sheets::make_sheet(record, request.kind));
    chosen.back().number = puzzles.first_number + static_cast<int>(chosen.size()) - 1;
  }
  if (request.pdf_name) {
    sheets::PdfPages pages{request.paper.value_or(sheets::paper_of_locale()),
                           request.sheets_per_page};
    sheets::write_pdf_sheets(chosen, puzzles.origin, pages, *request.pdf_name, pdf_module);
    return;
  }
  sheets::write_text_sheets(chosen, out);
  if (std::fflush(out) != 0 || std::ferror(out)) {
    throw sheets::SheetError("standard output: cannot write the sheet");
  }
}

}  // namespace

int run_sheet_mode(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors,
                   const std::string& pdf_module) {
  try {
    make_sheets(parse_request(arguments), out, pdf_module);
    return kExitAllPass;
  } catch (const sheets::SheetError& error) {
    std::fprintf(errors, "olvarine: %s\n", strings::visible_text(error.what()).c_str());
    std::fflush(errors);
    return kExitUnreadable;
  }
}

int run_sheet_mode(const std::vector<std::string>& arguments) {
  return run_sheet_mode(arguments, stdout, stderr, sheets::pdf_module_path());
}

}  // namespace olvarine::cli
