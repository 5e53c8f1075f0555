// The paper a PDF sheet is drawn for: named on the command line, or the one the locale's LC_PAPER
// category gives.
#pragma once

#include <optional>
#include <string>

namespace olvarine::sheets {

enum class Paper { kA4, kLetter };

struct PaperSize {
  double width;  // in points, 1/72 inch
  double height;
};

PaperSize paper_size(Paper paper);

// "a4" or "letter", in any case.
std::optional<Paper> paper_by_name(const std::string& name);

// The paper of the locale that LC_ALL, LC_PAPER or LANG names (the first one set): its paper
// height where the system has that locale, otherwise letter for the territories that use it; A4
// when none is set.
Paper paper_of_locale();

// The same for a locale name, as the environment gives it ("en_US.UTF-8").
Paper paper_of_locale_name(const std::string& name);

}  // namespace olvarine::sheets
