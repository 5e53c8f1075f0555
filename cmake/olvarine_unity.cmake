# The units of a unity build. A target's files are put in units of up to OLVARINE_UNITY_FILES, but
# those that reach a header of src/files/ (the records and the files of records, which most of the
# program builds on) in units apart from those that do not: a changed header of files/ then compiles
# again only units of files that use it, not the files that merely share a unit with one.
#
# Which files reach files/ is read from their quoted includes, and from the includes of the headers
# they include, when the build is configured: a file that starts or stops using files/ keeps its
# unit until the next configure, which only costs time (every unit still holds whole files).

# Sets OUT to whether FILE reaches a header of src/files/ through its quoted includes. A header is
# looked up in src/, tests/ and its includer's folder, as the include roots find it; the answer for
# each file is kept in a global property, so that each header is read once.
function(olvarine_reaches_files file out)
  set(key "olvarine_reaches_files:${file}")
  get_property(known GLOBAL PROPERTY "${key}" SET)
  if(known)
    get_property(reaches GLOBAL PROPERTY "${key}")
    set(${out} ${reaches} PARENT_SCOPE)
    return()
  endif()
  # Taken as not reaching while its own includes are read, so that a cycle ends.
  set_property(GLOBAL PROPERTY "${key}" OFF)
  set(reaches OFF)
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${file} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" name "${line}")
    if(name MATCHES "^files/" AND EXISTS ${PROJECT_SOURCE_DIR}/src/${name})
      set(reaches ON)
      break()
    endif()
    set(header "")
    foreach(root ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${folder})
      if(NOT header AND EXISTS ${root}/${name})
        set(header ${root}/${name})
      endif()
    endforeach()
    if(header)
      olvarine_reaches_files(${header} header_reaches)
      if(header_reaches)
        set(reaches ON)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "${key}" ${reaches})
  set(${out} ${reaches} PARENT_SCOPE)
endfunction()

# Compiles TARGET (made in the calling folder) in units: its files that reach files/ first, then
# the others, OLVARINE_UNITY_FILES to a unit, in the order of its sources.
function(olvarine_unity_units target)
  get_target_property(sources ${target} SOURCES)
  set(users "")
  set(others "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    olvarine_reaches_files(${path} reaches)
    if(reaches)
      list(APPEND users ${source})
    else()
      list(APPEND others ${source})
    endif()
  endforeach()
  set(unit 0)
  foreach(kind users others)
    set(in_unit 0)
    foreach(source IN LISTS ${kind})
      if(in_unit EQUAL OLVARINE_UNITY_FILES)
        math(EXPR unit "${unit} + 1")
        set(in_unit 0)
      endif()
      set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${unit})
      math(EXPR in_unit "${in_unit} + 1")
    endforeach()
    if(in_unit GREATER 0)
      math(EXPR unit "${unit} + 1")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
