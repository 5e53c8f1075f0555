#include "cli/pdf_sheet.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "board/board_display.h"
#include "cli/sheet_file.h"
#include "pdf/sheet_document.h"
#include "platform/code_page.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"
#include "platform/self_check.h"

namespace olvarine::cli {
namespace {

constexpr char kModuleFile[] = "olvarine-pdf.so";

// One page's text in UTF-8, owning what the module's plain structure points at.
struct PageText {
  std::string title;
  std::vector<std::string> cells;
  std::vector<unsigned char> filled;
  std::array<std::string, 3> lines;
  std::vector<std::string> phrase;
  std::vector<const char*> cell_pointers;
  std::vector<const char*> phrase_pointers;

  // Valid while the strings stay where they are.
  pdf::SheetPage page(int columns, int rows) {
    cell_pointers.clear();
    phrase_pointers.clear();
    for (const std::string& cell : cells) cell_pointers.push_back(cell.c_str());
    for (const std::string& entry : phrase) phrase_pointers.push_back(entry.c_str());
    return {title.c_str(),
            columns,
            rows,
            cell_pointers.data(),
            filled.data(),
            {lines[0].c_str(), lines[1].c_str(), lines[2].c_str()},
            static_cast<int>(phrase_pointers.size()),
            phrase_pointers.data()};
  }
};

std::string utf8_of(std::uint8_t character) {
  if (character == ' ' || character == 0) return {};
  return platform::cp437_to_utf8(std::string(1, static_cast<char>(character)));
}

PageText page_text(const Sheet& sheet) {
  const files::PlayRecord& board = sheet.board;
  PageText text;
  text.title = platform::cp437_to_utf8(board.description.str());
  int rows = files::used_quotation_rows(board);
  for (int k = 0; k < 2 * rows; ++k) {
    int row = k < rows ? k + 1 : k - rows + files::kFirstLetterRow;
    for (int c = 1; c <= files::used_columns(board); ++c) {
      std::uint8_t shown = board.cell(c, row).shown_letter;
      bool gap = k < rows && shown == files::kGapBlock;
      text.cells.push_back(gap ? std::string() : utf8_of(shown));
      text.filled.push_back(gap ? 1 : 0);
    }
  }
  text.lines = {std::string(board::kInstructionLine1), std::string(board::kInstructionLine2),
                platform::cp437_to_utf8(board.completion_line.str())};
  for (char entry : sheet.phrase_row) text.phrase.push_back(utf8_of(static_cast<uint8_t>(entry)));
  return text;
}

struct ModuleCloser {
  void operator()(void* module) const { dlclose(module); }
};

pdf::DrawSheets load_module(const std::string& module_path,
                            std::unique_ptr<void, ModuleCloser>& module) {
  // Kept loaded to the end: cairo's and fontconfig's caches live in the libraries under it.
  module.reset(dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  if (!module) throw SheetError("cannot load the PDF module: " + std::string(dlerror()));
  auto draw = reinterpret_cast<pdf::DrawSheets>(dlsym(module.get(), pdf::kDrawSheetsName));
  if (draw == nullptr) throw SheetError(module_path + ": not the PDF module of this program");
  return draw;
}

// The PDF being written, and the error number of the write that failed (the module gets only
// false: nothing may be thrown through cairo).
struct PdfOutput {
  platform::ReplacementFile& file;
  int write_error = 0;
};

bool write_bytes(void* closure, const unsigned char* data, std::size_t length) {
  auto* output = static_cast<PdfOutput*>(closure);
  if (output->write_error != 0) return false;
  try {
    output->file.write(data, length);
  } catch (const platform::RunTimeError& failure) {
    output->write_error = failure.error_number();
  }
  return output->write_error == 0;
}

[[noreturn]] void fail_to_write(const std::string& path, int error_number) {
  throw SheetError(path + ": cannot write: " + std::strerror(error_number));
}

}  // namespace

std::string pdf_module_path() {
  std::array<char, 4096> program{};
  ssize_t length = readlink(platform::kRunningProgramFile, program.data(), program.size() - 1);
  std::string folder(program.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  folder.erase(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
  std::string beside = folder + "/" + kModuleFile;
  if (access(beside.c_str(), R_OK) == 0) return beside;
  return folder + "/../" + OLVARINE_PDF_MODULE;
}

void write_pdf_sheets(const std::vector<Sheet>& sheets, Paper paper, const std::string& path,
                      const std::string& module_path) {
  std::unique_ptr<void, ModuleCloser> module;
  pdf::DrawSheets draw = load_module(module_path, module);
  std::vector<PageText> texts;
  std::vector<pdf::SheetPage> pages;
  for (const Sheet& sheet : sheets) texts.push_back(page_text(sheet));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    pages.push_back(texts[i].page(files::used_columns(sheets[i].board),
                                  files::used_quotation_rows(sheets[i].board)));
  }
  try {
    platform::ReplacementFile file(path);
    PdfOutput output{file};
    PaperSize size = paper_size(paper);
    const int page_count = static_cast<int>(pages.size());
    pdf::SheetDocument document{size.width, size.height, pages.data(),
                                page_count, write_bytes, &output};
    std::array<char, 256> error{};
    int drawn = draw(&document, error.data(), error.size());
    // Cairo does not pass on every failed write as a failure of its own: each is looked at here.
    if (output.write_error != 0) fail_to_write(path, output.write_error);
    if (drawn == pdf::kWriteFailed) fail_to_write(path, EIO);
    if (drawn != pdf::kDrawn) throw SheetError(path + ": " + error.data());
    file.commit();
  } catch (const platform::RunTimeError& failure) {
    fail_to_write(path, failure.error_number());
  }
}

}  // namespace olvarine::cli

// fontconfig's reading of its configuration files loses a few bytes for good (libfontconfig1
// 2.14); a sanitizer build's leak check takes this list of leaks to overlook, and any other build
// never calls it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
