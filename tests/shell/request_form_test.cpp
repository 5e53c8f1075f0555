/*
 * Checks the printed request form in two ways: against a fixture file byte for byte, and rule by
 * rule on its lines, so that a failure can say which part of the layout moved. form_lines cuts the
 * form at its line ends for the rule tests. The last test sends the form to a scripted printer and
 * expects it to arrive whole, in one piece.
 */
#include "shell/request_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/scripted_printer.h"

namespace olvarine::shell {
namespace {

// Read in binary to keep each CR LF as it is. A file that cannot be opened gives an empty string,
// which the first test refuses before it compares.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(OLVARINE_FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The form's lines without their line ends; the last element is what follows the last CR LF.
std::vector<std::string> form_lines(const std::string& form) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Steps over both bytes of the line end. "a\r\nb\r\n" gives "a", "b" and "", so a form that ends
  // in CR LF has an empty last element.
  for (std::size_t end; (end = form.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(form.substr(start, end - start));
  }
  lines.push_back(form.substr(start));
  return lines;
}

TEST(RequestForm, IsTheFormOfTheFixtureByteForByte) {
  std::string expected = fixture("request_form.prn");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(request_form(), expected);
}

TEST(RequestForm, KeepsTheLineRules) {
  std::string form = request_form();
  std::vector<std::string> lines = form_lines(form);
  ASSERT_EQ(lines.size(), 44u);  // 42 lines, the form feed's line, nothing after its line end
  EXPECT_EQ(lines[42], "\x0C");
  EXPECT_EQ(lines[43], "");
  for (std::size_t bare = form.find('\n'); bare != std::string::npos;
       bare = form.find('\n', bare + 1)) {
    ASSERT_EQ(form[bare - 1], '\r') << "a line feed without its carriage return";
  }
  EXPECT_EQ(lines[3], "I enclose $5 to cover shipping and handling costs.");
  for (int field_line : {7, 9, 11, 13, 15, 17}) {
    const std::string& line = lines[static_cast<std::size_t>(field_line - 1)];
    EXPECT_EQ(line.size(), 67u) << field_line;
    EXPECT_EQ(line.find(':'), 17u) << field_line;  // column 18
    EXPECT_EQ(lines[static_cast<std::size_t>(field_line)], "") << field_line + 1;
  }
  EXPECT_EQ(lines[19], "  -------------------------  first  fold  here -------------------------");
  EXPECT_EQ(lines[21].find('\xA9'), 64u);  // the stamp box: 169 at column 65, 170 at 73
  EXPECT_EQ(lines[21].find('\xAA'), 72u);
  EXPECT_EQ(lines[22].find("fix"), 67u);
  EXPECT_EQ(lines[23].find("stamp"), 66u);
  EXPECT_EQ(lines[24].find("here"), 67u);
  EXPECT_EQ(lines[41],
            " --------------  second fold here and seal edges with tape ---------------");
  // Also counted from 1. The empty lines between the fields, 8 to 18, were checked in the loop
  // above.
  for (int empty_line : {1, 5, 6, 19, 21, 26, 27, 28, 29, 30, 32, 34, 36, 37, 38, 39, 40, 41}) {
    EXPECT_EQ(lines[static_cast<std::size_t>(empty_line - 1)], "") << empty_line;
  }
  // Code page 437, not UTF-8: the stamp corners are the form's only bytes above 127.
  std::size_t high_bytes = 0;
  // The cast matters where char is signed: 0xA9 would be negative there and never count as above
  // 127.
  for (char c : form) high_bytes += static_cast<unsigned char>(c) > 127;
  EXPECT_EQ(high_bytes, 2u);
}

TEST(RequestForm, TheMakersNameAndAddressAreCentredByLeadingSpaces) {
  std::vector<std::string> lines = form_lines(request_form());
  for (int line : {31, 33, 35}) {
    const std::string& text = lines[static_cast<std::size_t>(line - 1)];
    std::size_t lead = text.find_first_not_of(' ');
    ASSERT_NE(lead, std::string::npos) << line;
    // Centred in 74 columns, rounded down. "Brindlewick Software" has 20 characters, so its lead
    // is (74 - 20) / 2 = 27, the offset used in the last check.
    EXPECT_EQ(lead, (74 - (text.size() - lead)) / 2) << line;
    EXPECT_NE(text.back(), ' ') << line;
  }
  EXPECT_EQ(lines[30].substr(27), "Brindlewick Software");
}

TEST(RequestForm, GoesToThePrinterAsOneDocument) {
  ScriptedPrinter printer;
  print_request_form(printer);
  ASSERT_EQ(printer.documents.size(), 1u);
  EXPECT_EQ(printer.documents[0], request_form());
}

}  // namespace
}  // namespace olvarine::shell
