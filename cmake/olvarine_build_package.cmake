# For the package's tests: builds the Debian package from BUILD_DIR's CPack settings into a fresh
# OUT and sets `packages` to the package built; a failure of cpack ends the test with its output.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${OUT}/olvarine_*.deb)
if(NOT result EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
endif()
