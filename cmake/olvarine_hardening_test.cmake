# Builds the Debian package into OUT and runs hardening-check (Debian's devscripts) on the packaged
# program and its PDF module: built as position-independent code with the stack protector and the
# checked functions of the C library, its relocations read-only and bound at start. Control-flow
# protection is not asked for: Debian 12's C library start files carry no mark of it, so that no
# program linked there has it. Where hardening-check is not installed, says so (the test counts as
# skipped).
# cmake -DBUILD_DIR=... -DOUT=... -P this file
find_program(HARDENING_CHECK hardening-check)
if(NOT HARDENING_CHECK)
  message(STATUS "hardening-check is not installed (Debian package devscripts): not checked")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/olvarine_build_package.cmake)
set(tree ${OUT}/tree)
execute_process(COMMAND dpkg-deb -x ${packages} ${tree} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${packages}")
endif()
execute_process(COMMAND ${HARDENING_CHECK} --nocfprotection ${tree}/usr/games/olvarine
    ${tree}/usr/lib/games/olvarine/olvarine-pdf.so
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hardening-check gave ${result}:\n${report}${errors}")
endif()
message(STATUS "${report}")
file(REMOVE_RECURSE ${OUT})
