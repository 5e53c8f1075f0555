# mandoc's checker on the manual page: no warning and no error (its style hints are left out). Where
# mandoc is not installed, says so (the test counts as skipped).
# cmake -DPAGE=... -P this file
find_program(MANDOC mandoc)
if(NOT MANDOC)
  message(STATUS "mandoc is not installed (Debian package mandoc): the page is not checked")
  return()
endif()
execute_process(COMMAND ${MANDOC} -Tlint -W warning ${PAGE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "mandoc -Tlint gave ${result}:\n${output}")
endif()
