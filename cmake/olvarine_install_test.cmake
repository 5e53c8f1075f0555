# Installs the build into PREFIX and checks the installed tree: the program is there, stripped,
# passes its own check (--version and --help answer with exit status 0), the manual page is
# there and renders without a warning, the PDF module and the modes' module are in
# lib/games/olvarine (the modes' module stripped, and passing its check: a mode runs), and the
# desktop entry, its icon (the SVG and its pictures), the AppStream description and the puzzle
# files' types are where the desktop looks for them, and the shell completion where bash and zsh
# look (a prefix other than /usr has zsh's in site-functions).
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DBINDIR=... -DMANDIR=... -DDATADIR=...
# -DVERSION=... -P this file
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(program ${PREFIX}/${BINDIR}/olvarine)
set(page ${PREFIX}/${MANDIR}/man6/olvarine.6)
foreach(installed ${program} ${page} ${PREFIX}/${DATADIR}/applications/olvarine.desktop
    ${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/olvarine.svg
    ${PREFIX}/${DATADIR}/mime/packages/olvarine.xml ${PREFIX}/lib/games/olvarine/olvarine-pdf.so
    ${PREFIX}/lib/games/olvarine/olvarine-modes.so
    ${PREFIX}/${DATADIR}/metainfo/org.olvarine.Olvarine.metainfo.xml
    ${PREFIX}/${DATADIR}/bash-completion/completions/olvarine
    ${PREFIX}/${DATADIR}/zsh/site-functions/_olvarine)
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
# The icon's pictures, each of the size its folder names.
foreach(size 48 64 128)
  set(picture ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/olvarine.png)
  execute_process(COMMAND file -b ${picture} OUTPUT_VARIABLE kind)
  if(NOT kind MATCHES "^PNG image data, ${size} x ${size},")
    message(FATAL_ERROR "not a picture of ${size} x ${size}: ${picture}: ${kind}")
  endif()
endforeach()

foreach(program_file ${program} ${PREFIX}/lib/games/olvarine/olvarine-modes.so)
  execute_process(COMMAND file -b ${program_file} OUTPUT_VARIABLE kind)
  if(NOT kind MATCHES "ELF" OR kind MATCHES "not stripped" OR NOT kind MATCHES "stripped")
    message(FATAL_ERROR "${program_file} is not a stripped program file: ${kind}")
  endif()
endforeach()

# The PDF module, where the program looks for it from its own folder, gives its one entry.
execute_process(COMMAND nm -D --defined-only ${PREFIX}/lib/games/olvarine/olvarine-pdf.so
  OUTPUT_VARIABLE symbols)
if(NOT symbols MATCHES " T olvarine_draw_sheets\n")
  message(FATAL_ERROR "the installed PDF module gives no olvarine_draw_sheets:\n${symbols}")
endif()

execute_process(COMMAND ${program} --version RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT output STREQUAL "olvarine ${VERSION}\n")
  message(FATAL_ERROR "--version gave ${result}: '${output}' ${errors}")
endif()
execute_process(COMMAND ${program} --help RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors INPUT_FILE /dev/null)
string(FIND "${output}" "Manual: man 6 olvarine (${page})\n" installed_page_at)
if(NOT result EQUAL 0 OR NOT output MATCHES "^Usage: olvarine" OR installed_page_at LESS 0)
  message(FATAL_ERROR "--help gave ${result}: '${output}' ${errors}")
endif()
# And the page of a source tree, where a clone has it.
string(REGEX MATCH "in a source tree[^\n]*: man -l ([^ \n]+)\n" source_page_line "${output}")
if(NOT source_page_line OR NOT EXISTS ${SOURCE_DIR}/${CMAKE_MATCH_1})
  message(FATAL_ERROR "--help names no manual page of the source tree: '${output}'")
endif()
# A command-line mode runs in the installed modes' module, found from the program's folder.
execute_process(COMMAND ${program} --check ${SOURCE_DIR}/data/classics.txt
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT output MATCHES "^1\t[^\n]*\tfits\t")
  message(FATAL_ERROR "--check gave ${result}: '${output}' ${errors}")
endif()
# Without a terminal the installed program gets past its check and stops at the terminal (1), not
# at a damaged file (4).
execute_process(COMMAND ${program} RESULT_VARIABLE result ERROR_VARIABLE errors
  INPUT_FILE /dev/null OUTPUT_QUIET)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the installed program without a terminal gave ${result}: ${errors}")
endif()

# The page through man, with groff's warnings on: no warning, and the page's own sections.
execute_process(COMMAND env MANWIDTH=80 man --warnings=w -l -P cat ${page}
  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l gave ${result} with:\n${warnings}")
endif()
execute_process(COMMAND groff -ww -z -mandoc ${page} RESULT_VARIABLE result ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -ww gave ${result} with:\n${warnings}")
endif()
foreach(section "NAME" "SYNOPSIS" "KEYS" "FILES" "PRINTING" "ENVIRONMENT" "EXIT STATUS"
                "OLVARINE_PRINTER" "/dev/lp0")
  string(FIND "${text}" "${section}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the rendered page has no '${section}'")
  endif()
endforeach()
# The puzzles that come with the program, whole: the installed program reads every puzzle of the
# play file, named in lower case as a user types it (with an empty word list, so that no other
# reading is looked for).
foreach(installed classics.ols classics.OLP)
  if(NOT EXISTS ${PREFIX}/share/games/olvarine/${installed})
    message(FATAL_ERROR "not installed: share/games/olvarine/${installed}")
  endif()
endforeach()
file(WRITE ${PREFIX}/no-words "")  # a word list is a regular file: /dev/null is refused
execute_process(COMMAND ${program} --check ${PREFIX}/share/games/olvarine/classics.olp
  --words ${PREFIX}/no-words RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "^1\t")
  message(FATAL_ERROR "--check of the installed puzzles gave ${result}: ${output} ${errors}")
endif()
file(REMOVE_RECURSE ${PREFIX})
