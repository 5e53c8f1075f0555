/*
 * Chooses between A4 and letter paper and gives their sizes in points, 72 to the inch. The choice
 * can come from a paper name or from the locale: paper_of_locale picks a locale name from the
 * environment, and paper_of_locale_name asks the system about it before falling back on its
 * territory. A4 is the answer when nothing points to letter.
 */
#include "sheets/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "strings/letter_case.h"

namespace olvarine::sheets {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Letter paper is 11 inches high, which is 279.4 mm, held here as whole millimetres.
constexpr unsigned kLetterHeightMillimetres = 279;

// Where the locale is not installed its paper is not known to the system; these territories use
// letter paper, the rest of the world A4.
constexpr std::array<std::string_view, 15> kLetterTerritories = {
    "US", "CA", "MX", "PH", "PR", "CL", "CO", "CR", "DO", "GT", "HN", "NI", "PA", "SV", "VE"};

std::optional<unsigned> installed_paper_height(const std::string& name) {
  locale_t locale = newlocale(LC_PAPER_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return std::nullopt;
  // The paper items are numbers that glibc hands out in the place of the string pointer.
  union {
    const char* string;
    unsigned number;
  } height{};
  height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, locale);
  freelocale(locale);
  // Still valid after freelocale, because the number was in the pointer value itself and not in
  // memory it points to.
  return height.number;
}

std::string territory_of(const std::string& name) {
  std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return {};
  std::size_t end = name.find_first_of(".@", underscore);
  // "en_US.UTF-8" has its underscore at 2 and its dot at 5, so two characters are taken, "US".
  // With no dot or '@', npos as the count takes the rest.
  return name.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1);
}

}  // namespace

PaperSize paper_size(Paper paper) {
  if (paper == Paper::kLetter) return {8.5 * 72.0, 11.0 * 72.0};
  return {210.0 * kPointsPerMillimetre, 297.0 * kPointsPerMillimetre};
}

std::optional<Paper> paper_by_name(const std::string& name) {
  if (strings::same_ignoring_case(name, "a4")) return Paper::kA4;
  if (strings::same_ignoring_case(name, "letter")) return Paper::kLetter;
  return std::nullopt;
}

Paper paper_of_locale_name(const std::string& name) {
  if (name.empty()) return Paper::kA4;
  if (std::optional<unsigned> height = installed_paper_height(name)) {
    return *height == kLetterHeightMillimetres ? Paper::kLetter : Paper::kA4;
  }
  std::string territory = territory_of(name);
  bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) !=
                kLetterTerritories.end();
  return letter ? Paper::kLetter : Paper::kA4;
}

Paper paper_of_locale() {
  // The first variable that is set and not empty decides alone, even if its locale is unknown; the
  // order is the usual POSIX precedence.
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return paper_of_locale_name(value);
  }
  return Paper::kA4;
}

}  // namespace olvarine::sheets
