// The program's version, as the build states it once (the project's version in CMakeLists.txt),
// and the texts of the screens that show it.
#pragma once

#include <string_view>

namespace olvarine::program {

inline constexpr std::string_view kVersion = OLVARINE_VERSION;
// The second title line of the main and instructions menus.
inline constexpr std::string_view kVersionLine = "Version " OLVARINE_VERSION;
// The title of the framed screens of puzzle selection and the editor.
inline constexpr std::string_view kProgramTitle =
    " O L V A R I N E  - Version " OLVARINE_VERSION " ";

}  // namespace olvarine::program
