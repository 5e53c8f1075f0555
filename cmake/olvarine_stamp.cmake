# The program's files (olvarine, and the module of the command-line modes, olvarine-modes.so): how
# they are linked, and the stamp of their checksum.
#
# Start-up time is mostly the loading of the program and its libraries and the check of its own
# file, which reads every byte of it: what the file holds beyond what runs costs at every start.
# So the C++ runtime is linked into the program (the dynamic loader then has only the C library and
# curses to map and bind, and the program depends on no more than those), sections that nothing
# uses are dropped, and the debugging information and the symbol table, several times the size of
# the program, are moved into olvarine.debug beside it (compressed), as Debian does with its
# packages: gdb, perf and addr2line find them there through the program's debug link.
# A sanitizer build keeps the usual linking, and its debugging information in the program: its
# runtime replaces parts of the C++ runtime and reads the debugging information itself.
set(OLVARINE_CXX_RUNTIME_LINKED_IN OFF)
if(NOT OLVARINE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(OLVARINE_CXX_RUNTIME_LINKED_IN ON)
  # The relative relocations of the position-independent program are packed (DT_RELR) where the
  # linker and the C library know the form: a few hundred bytes for the loader to apply, where they
  # were 24 bytes each, some tens of kilobytes of the file.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" OLVARINE_PACKED_RELOCATIONS)
endif()

# After each link of a program, write the checksum of its file into the file's stamp area, so that
# the program can check at start-up that its file is whole.
add_executable(olvarine_stamp ${CMAKE_CURRENT_LIST_DIR}/olvarine_stamp.cpp)
target_link_libraries(olvarine_stamp PRIVATE olvarine_platform)

function(olvarine_program_file target)
  if(OLVARINE_CXX_RUNTIME_LINKED_IN)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
      -Wl,--compress-debug-sections=zlib)
    if(OLVARINE_PACKED_RELOCATIONS)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
    if(CMAKE_OBJCOPY)
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}>
          $<TARGET_FILE:${target}>.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
          $<TARGET_FILE:${target}>
        COMMENT "Moving the debugging information of $<TARGET_FILE_NAME:${target}> into its .debug"
        VERBATIM)
    endif()
  endif()
  add_dependencies(${target} olvarine_stamp)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND $<TARGET_FILE:olvarine_stamp> $<TARGET_FILE:${target}>
    COMMENT "Stamping the integrity checksum into $<TARGET_FILE_NAME:${target}>"
    VERBATIM)
endfunction()

olvarine_program_file(olvarine)
olvarine_program_file(olvarine_modes)
