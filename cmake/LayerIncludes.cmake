# The bottom layers include nothing above them: each file of src/platform, src/render and src/net
# (but net/service, which sits with the game above the wire) includes only headers of its own
# folder and of the layers below it (platform, then render, then net). A header-only use from
# above links past the link check; this finds it by its include.
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P LayerIncludes.cmake
# Fails naming every include that goes up; writes STAMP when there is none.
cmake_minimum_required(VERSION 3.25)

set(_order platform render net)

# The layer of a path relative to src: its place in _order, or "above" for every other folder of
# the game (net/service among them); empty for a path in no folder of src.
function(layer_of path out)
  set(_layer "")
  if(path MATCHES "^net/service/")
    set(_layer above)
  elseif(path MATCHES "^([^/]+)/")
    set(_top ${CMAKE_MATCH_1})
    list(FIND _order ${_top} _at)
    if(_at GREATER -1)
      set(_layer ${_at})
    elseif(IS_DIRECTORY ${SOURCE_DIR}/${_top} AND NOT _top STREQUAL "..")
      set(_layer above)
    endif()
  endif()
  set(${out} "${_layer}" PARENT_SCOPE)
endfunction()

set(_found "")
foreach(_folder ${_order})
  file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${_folder}/*.h
       ${SOURCE_DIR}/${_folder}/*.cpp)
  foreach(_file ${_files})
    layer_of(${_file} _own)
    if(_own STREQUAL "above")
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line ${_lines})
      if(NOT _line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(_named ${CMAKE_MATCH_2})
      # A quoted name is looked for beside the file first, as the compiler does.
      set(_path ${_named})
      if(CMAKE_MATCH_1 STREQUAL "\"")
        get_filename_component(_dir ${SOURCE_DIR}/${_file} DIRECTORY)
        get_filename_component(_beside ${_named} ABSOLUTE BASE_DIR ${_dir})
        if(EXISTS ${_beside})
          file(RELATIVE_PATH _path ${SOURCE_DIR} ${_beside})
        endif()
      endif()
      layer_of(${_path} _theirs)
      if(_theirs STREQUAL "above" OR (NOT _theirs STREQUAL "" AND _theirs GREATER _own))
        list(APPEND _found "src/${_file} includes ${_named}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_found)
  list(JOIN _found "\n  " _lines)
  message(FATAL_ERROR "platform, render and net include nothing above them; a call that must go "
                      "up goes through an interface or a value the lower folder declares:\n  ${_lines}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
