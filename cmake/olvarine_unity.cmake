# The units of a unity build. A target's files are put in units of up to OLVARINE_UNITY_FILES, but
# by what they use of src/files/ (the records and the files of records, which most of the program
# builds on): the files that reach both records, the play record alone, the source record alone,
# other headers of files/ alone, and none of them each have units of their own. A changed header
# of files/ then compiles again only units of files that use it, not the files that merely share
# a unit with one: a changed record header, only the units of that record's users.
#
# What a file reaches is read from its quoted includes, and from the includes of the headers they
# include, when the build is configured: a file that starts or stops using files/ keeps its unit
# until the next configure, which only costs time (every unit still holds whole files).

# Sets OUT to the headers of src/files/ that FILE reaches through its quoted includes (as
# "files/NAME.h"). A header is looked up in src/, tests/ and its includer's folder, as the include
# roots find it; the answer for each file is kept in a global property, so that each header is
# read once.
function(olvarine_files_reached file out)
  set(key "olvarine_files_reached:${file}")
  get_property(known GLOBAL PROPERTY "${key}" SET)
  if(known)
    get_property(reached GLOBAL PROPERTY "${key}")
    set(${out} "${reached}" PARENT_SCOPE)
    return()
  endif()
  # Taken as reaching nothing while its own includes are read, so that a cycle ends.
  set_property(GLOBAL PROPERTY "${key}" "")
  set(reached "")
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${file} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" name "${line}")
    set(header "")
    if(name MATCHES "^files/" AND EXISTS ${PROJECT_SOURCE_DIR}/src/${name})
      list(APPEND reached ${name})
      set(header ${PROJECT_SOURCE_DIR}/src/${name})
    else()
      foreach(root ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${folder})
        if(NOT header AND EXISTS ${root}/${name})
          set(header ${root}/${name})
        endif()
      endforeach()
    endif()
    if(header)
      olvarine_files_reached(${header} header_reached)
      list(APPEND reached ${header_reached})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set_property(GLOBAL PROPERTY "${key}" "${reached}")
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

# Compiles TARGET (made in the calling folder) in units: its files grouped by the records they
# reach (see above), OLVARINE_UNITY_FILES to a unit, in the order of its sources.
function(olvarine_unity_units target)
  get_target_property(sources ${target} SOURCES)
  set(kinds both_records play_record source_record other_files no_files)
  foreach(kind IN LISTS kinds)
    set(${kind} "")
  endforeach()
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    olvarine_files_reached(${path} reached)
    list(FIND reached files/play_record.h play_at)
    list(FIND reached files/source_record.h source_at)
    if(play_at GREATER -1 AND source_at GREATER -1)
      list(APPEND both_records ${source})
    elseif(play_at GREATER -1)
      list(APPEND play_record ${source})
    elseif(source_at GREATER -1)
      list(APPEND source_record ${source})
    elseif(reached)
      list(APPEND other_files ${source})
    else()
      list(APPEND no_files ${source})
    endif()
  endforeach()
  set(unit 0)
  foreach(kind IN LISTS kinds)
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
