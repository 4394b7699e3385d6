# Built-in resources: every file under the resource roots is compiled into the executable.
#
# qel_add_resource_root(DIR [DEPENDS file-or-target...])
#   Adds one more root (for example a folder a generator in tools/ fills at build time). DEPENDS
#   names what produces its files (the generator's output files and its target), so the resource
#   table is rebuilt after them.
# qel_embed_resources(TARGET ROOT...)
#   Makes the static library TARGET from ROOT... followed by every root added so far.

function(qel_add_resource_root dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QEL_RESOURCE_ROOTS ${dir})
  if(ARG_DEPENDS)
    set_property(GLOBAL APPEND PROPERTY QEL_RESOURCE_DEPENDS ${ARG_DEPENDS})
  endif()
endfunction()

function(qel_embed_resources target)
  get_property(_added GLOBAL PROPERTY QEL_RESOURCE_ROOTS)
  get_property(_deps GLOBAL PROPERTY QEL_RESOURCE_DEPENDS)
  set(_roots ${ARGN} ${_added})
  set(_files "")
  foreach(_r ${_roots})
    if(IS_DIRECTORY ${_r})
      file(GLOB_RECURSE _f CONFIGURE_DEPENDS ${_r}/*)
      list(APPEND _files ${_f})
    endif()
  endforeach()
  set(_out ${PROJECT_BINARY_DIR}/generated/EmbeddedResources.cpp)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
    COMMAND qel_embed ${_out} ${_roots}
    DEPENDS qel_embed ${_files} ${_deps}
    COMMENT "Embedding the resource tree"
    VERBATIM)
  add_library(${target} STATIC ${_out})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
