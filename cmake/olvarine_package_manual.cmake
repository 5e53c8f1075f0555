# Run by CPack after it has installed into its staging folder and before it builds the package:
# Debian keeps manual pages and changelogs compressed (gzip -9n, so that the same file always gives
# the same bytes).
foreach(name olvarine.6 changelog)
  file(GLOB_RECURSE files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name}")
  if(NOT files)
    message(FATAL_ERROR "no ${name} under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  endif()
  foreach(file ${files})
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "cannot compress ${file}")
    endif()
  endforeach()
endforeach()
