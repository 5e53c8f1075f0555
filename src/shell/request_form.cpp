#include "shell/request_form.h"

#include <array>
#include <string_view>

namespace olvarine::shell {
namespace {

// The maker's name and address are centred by leading spaces in the width of the form's widest
// line, the second fold line.
constexpr int kFormWidth = 74;
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = '\x0C';

// Line by line from the first; empty strings are empty lines. The stamp box's top corners are
// code page 437 characters 169 and 170, at columns 65 and 73.
constexpr std::array<std::string_view, kRequestFormLines> kFormLines = {
    "",
    "  OLV-23  Yes - send me evaluation copies of WICKSPELL, TALLYWICK and",
    "          MAPWICK, and a copy of the free word game WORDWICK.",
    "I enclose $5 to cover shipping and handling costs.",
    "",
    "",
    "             Name: ________________________________________________",
    "",
    "          Company: ________________________________________________",
    "",
    "          Address: ________________________________________________",
    "",
    "             City: _____________________ State :___ Zip :__________",
    "",
    "          Country: _______________________  Telephone : ___________",
    "",
    "             FAX : ________________  E-mail : _____________________",
    "",
    "",
    "  -------------------------  first  fold  here -------------------------",
    "",
    "                                                                \xA9       \xAA",
    "                                                                   fix",
    "                                                                  stamp",
    "                                                                   here",
    "",
    "",
    "",
    "",
    "",
    "Brindlewick Software",
    "",
    "P.O. Box 418",
    "",
    "Fenwick Hollow, VT 05077",
    "",
    "",
    "",
    "",
    "",
    "",
    " --------------  second fold here and seal edges with tape ---------------",
};

// The lines of the maker's name and address.
constexpr std::array<int, 3> kCentredLines = {31, 33, 35};

bool centred(int line_number) {
  for (int centred_line : kCentredLines) {
    if (centred_line == line_number) return true;
  }
  return false;
}

}  // namespace

std::string request_form() {
  std::string form;
  for (int line_number = 1; line_number <= kRequestFormLines; ++line_number) {
    std::string_view line = kFormLines[static_cast<std::size_t>(line_number - 1)];
    if (centred(line_number)) {
      form.append(static_cast<std::size_t>(kFormWidth - static_cast<int>(line.size())) / 2, ' ');
    }
    form += line;
    form += kLineEnd;
  }
  form += kFormFeed;
  form += kLineEnd;
  return form;
}

platform::PrintOutcome print_request_form(platform::Printer& printer) {
  return printer.print(request_form());
}

}  // namespace olvarine::shell
