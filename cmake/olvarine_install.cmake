# Installing the program and its manual page (cmake --install, make install PREFIX=...), and the
# Debian package (cpack -G DEB).
#
# The program goes into games/ under the prefix, as Debian keeps its games (/usr/games in the
# package, /usr/local/games by default here: both are on the PATH that Debian gives its users), and
# its manual page into section 6, the section of games. OLVARINE_INSTALL_BINDIR=bin puts it with
# ordinary programs instead, for a prefix such as ~/.local whose games/ is on nobody's PATH.
include(GNUInstallDirs)
set(OLVARINE_INSTALL_BINDIR "games" CACHE STRING
  "Where under the prefix the program is installed (games as Debian does, or bin)")
if(IS_ABSOLUTE "${OLVARINE_INSTALL_BINDIR}")
  message(FATAL_ERROR "OLVARINE_INSTALL_BINDIR must be relative to the prefix")
endif()
set(OLVARINE_MANUAL_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../doc/olvarine.6)

# --help names the installed page, which it finds from the program's own place: the prefix is the
# folder above it, whatever prefix the install was given.
if(IS_ABSOLUTE "${CMAKE_INSTALL_MANDIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_MANDIR must be relative to the prefix")
endif()
target_compile_definitions(olvarine PRIVATE
  OLVARINE_MANUAL_PAGE="${CMAKE_INSTALL_MANDIR}/man6/olvarine.6")

install(TARGETS olvarine RUNTIME DESTINATION ${OLVARINE_INSTALL_BINDIR})
install(FILES ${OLVARINE_MANUAL_SOURCE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(TARGETS olvarine_pdf LIBRARY DESTINATION ${OLVARINE_PRIVATE_DIR})
install(TARGETS olvarine_modes LIBRARY DESTINATION ${OLVARINE_PRIVATE_DIR})

# Who answers for the program: the package's maintainer, the copyright file's contact and the
# changelog's signer (doc/changelog, which names the same address).
set(OLVARINE_MAINTAINER "Olvarine developers <developers@olvarine.org>")

# The licence and the changelog beside the program, where Debian keeps them: LICENSE at the root
# becomes the copyright file in Debian's machine-readable form (the MIT licence is "Expat" there).
set(OLVARINE_LICENSE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OLVARINE_LICENSE_SOURCE})
file(READ ${OLVARINE_LICENSE_SOURCE} licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE holds no copyright line followed by its terms")
endif()
set(licence_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_terms)
# Each line of the terms indented by one space, an empty line as " .".
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms "${licence_terms}")
# Written only when it changes, so that an install leaves the installed copy alone.
file(WRITE ${CMAKE_BINARY_DIR}/copyright.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "Upstream-Contact: ${OLVARINE_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${licence_holders}\n"
  "License: Expat\n"
  " ${licence_terms}\n")
configure_file(${CMAKE_BINARY_DIR}/copyright.new ${CMAKE_BINARY_DIR}/copyright COPYONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright ${CMAKE_CURRENT_LIST_DIR}/../doc/changelog
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry (a play file opened from a file manager starts "olvarine FILE" in a terminal),
# its icon, and the types of the play and source files. The caches built from them are the
# system's: Debian's triggers rebuild them for the package; after an install elsewhere,
# update-mime-database and update-desktop-database do (see the README).
set(OLVARINE_DESKTOP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../desktop)
install(FILES ${OLVARINE_DESKTOP_SOURCE}/olvarine.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${OLVARINE_DESKTOP_SOURCE}/olvarine.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${OLVARINE_DESKTOP_SOURCE}/olvarine.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
# What software centres and the distribution's catalogue of programs read (AppStream).
install(FILES ${OLVARINE_DESKTOP_SOURCE}/org.olvarine.Olvarine.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Shell completion. bash-completion loads share/bash-completion/completions/olvarine of any prefix
# on XDG_DATA_DIRS (under /usr, the folder `pkg-config --variable=completionsdir bash-completion`
# names). zsh looks in the folders of its fpath: Debian's zsh in share/zsh/vendor-completions for
# the system's packages, and in share/zsh/site-functions only under /usr/local; so the file goes
# into the first where the prefix is /usr (the package), into the second elsewhere.
set(OLVARINE_COMPLETIONS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../completions)
install(FILES ${OLVARINE_COMPLETIONS_SOURCE}/olvarine.bash
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME olvarine)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr$\")
    set(zsh_folder vendor-completions)
  else()
    set(zsh_folder site-functions)
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/zsh/\${zsh_folder}\"
    TYPE FILE FILES \"${OLVARINE_COMPLETIONS_SOURCE}/_olvarine\")
")

# The icon as pictures of the sizes that menus without an SVG renderer look for, drawn from the SVG
# at build time by rsvg-convert, so that they never differ from it.
find_program(OLVARINE_RSVG_CONVERT rsvg-convert)
if(NOT OLVARINE_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian's librsvg2-bin) draws the icon's pictures; "
    "tools/ensure-deps installs it")
endif()
set(OLVARINE_ICON_SIZES 48 64 128)
set(icon_pictures)
foreach(size ${OLVARINE_ICON_SIZES})
  set(icon_folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${icon_folder}/olvarine.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
    COMMAND ${OLVARINE_RSVG_CONVERT} --width ${size} --height ${size}
      --output ${icon_folder}/olvarine.png ${OLVARINE_DESKTOP_SOURCE}/olvarine.svg
    DEPENDS ${OLVARINE_DESKTOP_SOURCE}/olvarine.svg
    COMMENT "Drawing the icon at ${size} x ${size}"
    VERBATIM)
  list(APPEND icon_pictures ${icon_folder}/olvarine.png)
  install(FILES ${icon_folder}/olvarine.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(olvarine_icons ALL DEPENDS ${icon_pictures})

# The installed program is stripped (of its link to olvarine.debug too, which is not installed, and
# of the compilers' names, as Debian strips its programs), and then stamped again: stripping
# changes the file, and the program refuses to run from a file whose checksum is not its own.
# Nothing may change the file after this step (so CPack's own stripping stays off).
if(CMAKE_STRIP)
  set(OLVARINE_STRIP ${CMAKE_STRIP})
else()
  find_program(OLVARINE_STRIP NAMES strip REQUIRED)
endif()
install(CODE "
  foreach(program
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OLVARINE_INSTALL_BINDIR}/olvarine\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OLVARINE_PRIVATE_DIR}/olvarine-modes.so\")
    execute_process(COMMAND \"${OLVARINE_STRIP}\" --strip-all --remove-section=.gnu_debuglink
      --remove-section=.comment \"\${program}\"
      RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"cannot strip \${program}\")
    endif()
    execute_process(COMMAND \"$<TARGET_FILE:olvarine_stamp>\" \"\${program}\" RESULT_VARIABLE stamped)
    if(NOT stamped EQUAL 0)
      message(FATAL_ERROR \"cannot stamp \${program}\")
    endif()
    message(STATUS \"Stripped and stamped: \${program}\")
  endforeach()
  set(module \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OLVARINE_PRIVATE_DIR}/olvarine-pdf.so\")
  execute_process(COMMAND \"${OLVARINE_STRIP}\" --strip-unneeded --remove-section=.comment
    \"\${module}\" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR \"cannot strip \${module}\")
  endif()
")

# The Debian package: its dependencies are worked out from the libraries the program links
# (dpkg-shlibdeps): the C library, the ncurses runtime, and cairo and fontconfig for the printed
# sheets (--sheet --pdf), the C++ runtime being linked in.
set(CPACK_PACKAGE_NAME olvarine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brindlewick")
set(CPACK_PACKAGE_CONTACT "${OLVARINE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drop-quote acrostics to solve and create in the terminal")
# The extended description's lines stay within 80 characters, as Debian wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Olvarine is a full-screen terminal program for drop-quote acrostics: a\n\
quotation hidden in a grid, its letters shuffled in the columns below, to be\n\
moved up until the quotation reads. It has a puzzle editor, and play files to\n\
pass on to other players.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --check and the editor look for other readings of a quotation in /usr/share/dict/words, which
# wamerican gives; without a word list they look for none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wamerican)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/olvarine_package_manual.cmake)
include(CPack)
# Installing, and so CPack, takes what make install and make package have built (the targets
# they name), not every target of the build: CPack would otherwise build the tests too, one job
# at a time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The installed tree, installed into a folder of the build: the program, stripped, passes its own
# check, and the manual page renders without a warning. And the Debian package, built into another.
if(BUILD_TESTING)
  add_test(NAME Install.TheTreeHoldsTheProgramAndItsManualPage
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DPREFIX=${CMAKE_BINARY_DIR}/install-test -DBINDIR=${OLVARINE_INSTALL_BINDIR}
      -DMANDIR=${CMAKE_INSTALL_MANDIR} -DDATADIR=${CMAKE_INSTALL_DATAROOTDIR}
      -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/olvarine_install_test.cmake)
  add_test(NAME Install.MandocFindsNoWarningInTheManualPage
    COMMAND ${CMAKE_COMMAND} -DPAGE=${OLVARINE_MANUAL_SOURCE}
      -P ${CMAKE_CURRENT_LIST_DIR}/olvarine_manual_lint_test.cmake)
  set_tests_properties(Install.MandocFindsNoWarningInTheManualPage PROPERTIES
    SKIP_REGULAR_EXPRESSION "mandoc is not installed")
endif()
# A sanitizer build's program needs the sanitizers' runtime too, so only the usual build's package
# is held to those runtimes.
if(BUILD_TESTING AND OLVARINE_CXX_RUNTIME_LINKED_IN)
  add_test(NAME Install.TheDebianPackageNeedsOnlyTheNcursesAndCairoRuntimes
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/package-test
      -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/olvarine_package_test.cmake)
  # Debian's package checker, where it is installed, with its information and pedantic tags.
  add_test(NAME Install.LintianFindsNoErrorNoWarningAndNoHardeningTagInTheDebianPackage
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/lintian-test
      -P ${CMAKE_CURRENT_LIST_DIR}/olvarine_lintian_test.cmake)
  set_tests_properties(Install.LintianFindsNoErrorNoWarningAndNoHardeningTagInTheDebianPackage
    PROPERTIES SKIP_REGULAR_EXPRESSION "lintian is not installed")
  # The checked functions of the C library come only with optimization (cmake/olvarine_hardening).
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    add_test(NAME Install.ThePackagedProgramPassesHardeningCheck
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/hardening-test
        -P ${CMAKE_CURRENT_LIST_DIR}/olvarine_hardening_test.cmake)
    set_tests_properties(Install.ThePackagedProgramPassesHardeningCheck PROPERTIES
      SKIP_REGULAR_EXPRESSION "hardening-check is not installed")
  endif()
endif()
