# A module the runtime loads at run time: it exports only the entry points its version script
# names and may leave no symbol unresolved.
#   orvane_add_module(target EXPORTS map OUTPUT_DIR dir [OUTPUT_NAME name]
#                     SOURCES file... LIBRARIES lib...)
function(orvane_add_module target)
  cmake_parse_arguments(ARG "" "EXPORTS;OUTPUT_DIR;OUTPUT_NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  target_link_options(${target} PRIVATE -Wl,--version-script=${ARG_EXPORTS} -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
    LINK_DEPENDS ${ARG_EXPORTS})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
endfunction()
