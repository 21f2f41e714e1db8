# The installed layout mirrors the build tree: programs in bin/, the runtime's loadable modules
# in lib/orvane/ (its "system folder"), which the runtime finds relative to its own bin/.
set(ORVANE_INSTALL_MODULE_DIR lib/orvane)

# Everything that is installed, so that installing needs to build no more than that.
add_custom_target(orvane-installables)

# A program that ships: orvane_install_program(orvane-feed)
function(orvane_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  add_dependencies(orvane-installables ${target})
endfunction()

# A module loaded by the runtime at run time: orvane_install_module(mpegdll)
function(orvane_install_module target)
  install(TARGETS ${target} LIBRARY DESTINATION ${ORVANE_INSTALL_MODULE_DIR})
  add_dependencies(orvane-installables ${target})
endfunction()

# The folder exists even before any module is in it: it marks an installation for the runtime.
install(DIRECTORY DESTINATION ${ORVANE_INSTALL_MODULE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
