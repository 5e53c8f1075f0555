# The puzzles that come with the program: the quotation list data/classics.txt, made into
# classics.ols and classics.OLP by the program just built (olvarine --build, which writes them as
# the editor would), and installed into share/games/olvarine/. The program runs here after its
# stamp has been written, so that it passes its own check.
set(OLVARINE_CLASSICS_LIST ${CMAKE_CURRENT_SOURCE_DIR}/data/classics.txt)
set(OLVARINE_CLASSICS_DIR ${CMAKE_CURRENT_BINARY_DIR}/classics)
set(OLVARINE_CLASSICS_FILES ${OLVARINE_CLASSICS_DIR}/classics.ols ${OLVARINE_CLASSICS_DIR}/classics.OLP)
add_custom_command(OUTPUT ${OLVARINE_CLASSICS_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OLVARINE_CLASSICS_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${OLVARINE_CLASSICS_FILES}
  COMMAND $<TARGET_FILE:olvarine> --build ${OLVARINE_CLASSICS_LIST} ${OLVARINE_CLASSICS_DIR}/classics
  DEPENDS olvarine ${OLVARINE_CLASSICS_LIST}
  COMMENT "Building the classic puzzles from data/classics.txt"
  VERBATIM)
add_custom_target(olvarine_classics ALL DEPENDS ${OLVARINE_CLASSICS_FILES})
install(FILES ${OLVARINE_CLASSICS_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/olvarine)
