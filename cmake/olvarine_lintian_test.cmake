# Builds the Debian package into OUT and runs Debian's package checker on it, with its information
# and pedantic tags too: lintian must find no error, no warning and nothing about the program's
# hardening. Where lintian is not installed, says so (the test counts as skipped).
# cmake -DBUILD_DIR=... -DOUT=... -P this file
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed (Debian package lintian): the package is not checked")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/olvarine_build_package.cmake)
execute_process(COMMAND ${LINTIAN} -I --pedantic --fail-on error,warning ${packages}
  RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR tags MATCHES "(^|\n)[EW]: " OR tags MATCHES "(^|\n)[A-Z]: [^ ]+: hardening-")
  message(FATAL_ERROR "lintian gave ${result}:\n${tags}${errors}")
endif()
message(STATUS "lintian -I --pedantic:\n${tags}")
file(REMOVE_RECURSE ${OUT})
