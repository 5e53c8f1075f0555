# Builds the Debian package into OUT and runs Debian's package checker on it: lintian must find no
# error and no warning. Where lintian is not installed, says so (the test counts as skipped).
# cmake -DBUILD_DIR=... -DOUT=... -P this file
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed (Debian package lintian): the package is not checked")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${OUT}/olvarine_*.deb)
if(NOT result EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${packages}
  RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR tags MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian gave ${result}:\n${tags}${errors}")
endif()
file(REMOVE_RECURSE ${OUT})
