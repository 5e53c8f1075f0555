# After each link of the program, write the checksum of its file into the file's stamp area, so that
# the program can check at start-up that its file is whole.
add_executable(olvarine_stamp ${CMAKE_CURRENT_LIST_DIR}/olvarine_stamp.cpp)
target_link_libraries(olvarine_stamp PRIVATE olvarine_platform)
add_dependencies(olvarine olvarine_stamp)
add_custom_command(TARGET olvarine POST_BUILD
  COMMAND $<TARGET_FILE:olvarine_stamp> $<TARGET_FILE:olvarine>
  COMMENT "Stamping the integrity checksum into olvarine"
  VERBATIM)
