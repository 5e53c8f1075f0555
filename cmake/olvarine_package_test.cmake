# Builds the Debian package into OUT and checks it: it depends on the C library, the ncurses
# runtime and cairo's and fontconfig's (the printed sheets) and nothing else, recommends the word
# list that other readings are looked for in (wamerican), holds the program (which passes its own
# check), the compressed manual page, the desktop entry, its icon (the SVG and its pictures), the
# AppStream description, the puzzle files' types and the shell completion, and the puzzles that
# come with the program, which the packaged program takes as a play file.
# cmake -DBUILD_DIR=... -DOUT=... -DVERSION=... -P this file
include(${CMAKE_CURRENT_LIST_DIR}/olvarine_build_package.cmake)

execute_process(COMMAND dpkg-deb -f ${packages} Depends Recommends Section OUTPUT_VARIABLE fields)
string(REGEX MATCH "Depends: ([^\n]*)" line "${fields}")
set(depends "${CMAKE_MATCH_1}")
string(REGEX REPLACE " \\([^)]*\\)" "" names "${depends}")
string(REPLACE ", " ";" names "${names}")
list(SORT names)
if(NOT names STREQUAL "libc6;libcairo2;libfontconfig1;libncursesw6;libtinfo6")
  message(FATAL_ERROR "the package depends on: ${depends}")
endif()
if(NOT fields MATCHES "Section: games" OR NOT fields MATCHES "(^|\n)Recommends: wamerican(\n|$)")
  message(FATAL_ERROR "the package's fields: ${fields}")
endif()

set(tree ${OUT}/tree)
execute_process(COMMAND dpkg-deb -x ${packages} ${tree} RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${tree}/usr/share/man/man6/olvarine.6.gz)
  message(FATAL_ERROR "the package holds no compressed manual page")
endif()
foreach(file olvarine-pdf.so olvarine-modes.so)
  if(NOT EXISTS ${tree}/usr/lib/games/olvarine/${file})
    message(FATAL_ERROR "the package holds no ${file} in /usr/lib/games/olvarine")
  endif()
endforeach()
foreach(file applications/olvarine.desktop icons/hicolor/scalable/apps/olvarine.svg
    icons/hicolor/48x48/apps/olvarine.png icons/hicolor/64x64/apps/olvarine.png
    icons/hicolor/128x128/apps/olvarine.png metainfo/org.olvarine.Olvarine.metainfo.xml
    mime/packages/olvarine.xml)
  if(NOT EXISTS ${tree}/usr/share/${file})
    message(FATAL_ERROR "the package holds no /usr/share/${file}")
  endif()
endforeach()
# The shell completion where each shell looks for a system package's: bash-completion's folder (as
# its pkg-config file names it, where it is installed) and Debian's zsh's vendor-completions.
set(bash_completions /usr/share/bash-completion/completions)
execute_process(COMMAND pkg-config --variable=completionsdir bash-completion
  RESULT_VARIABLE result OUTPUT_VARIABLE named OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(result EQUAL 0 AND NOT named STREQUAL bash_completions)
  message(FATAL_ERROR "bash-completion loads completions from ${named}, not ${bash_completions}")
endif()
foreach(file ${bash_completions}/olvarine /usr/share/zsh/vendor-completions/_olvarine)
  if(NOT EXISTS ${tree}${file})
    message(FATAL_ERROR "the package holds no ${file}")
  endif()
endforeach()
# The caches built from the types are the system's, rebuilt by its triggers: none is shipped.
file(GLOB_RECURSE mime_files RELATIVE ${tree}/usr/share/mime ${tree}/usr/share/mime/*)
if(NOT mime_files STREQUAL "packages/olvarine.xml")
  message(FATAL_ERROR "the package's /usr/share/mime holds: ${mime_files}")
endif()
execute_process(COMMAND ${tree}/usr/games/olvarine --version RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT output STREQUAL "olvarine ${VERSION}\n")
  message(FATAL_ERROR "the packaged program's --version gave ${result}: '${output}' ${errors}")
endif()
# The packaged program takes the packaged puzzles, named in lower case as the manual page has it:
# without a terminal it gets past the look at the file (which would end it with 2) and stops only
# at the terminal (1).
execute_process(COMMAND ${tree}/usr/games/olvarine ${tree}/usr/share/games/olvarine/classics.olp
  RESULT_VARIABLE result ERROR_VARIABLE errors INPUT_FILE /dev/null OUTPUT_QUIET)
if(NOT result EQUAL 1 OR NOT errors MATCHES "must be a terminal")
  message(FATAL_ERROR "the packaged program on the packaged puzzles gave ${result}: ${errors}")
endif()
# And its command-line modes: the packaged puzzles, printed as a text sheet by the modes' module.
execute_process(
  COMMAND ${tree}/usr/games/olvarine --sheet ${tree}/usr/share/games/olvarine/classics.olp 1
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT output MATCHES "A wise account")
  message(FATAL_ERROR "the packaged program's --sheet gave ${result}: '${output}' ${errors}")
endif()
file(REMOVE_RECURSE ${OUT})
