# The documentation that the commands install beside them, one call per
# file (the commands' own CMakeLists call them next to their
# install(TARGETS ...)):
#
#   dravel_add_manual_page(<page>)     a manual page written in the man(7)
#                                      macros, named <command>.<section>:
#                                      compressed by the build, installed in
#                                      share/man/man<section>, and checked
#                                      with `man -l' by the test
#                                      doc.manual_page.<command>
#   dravel_add_completion(<script>)    a bash completion script named after
#                                      its command, installed in
#                                      share/bash-completion/completions
#
# Relative names are taken from the calling directory's source folder.

function(dravel_add_manual_page page)
  get_filename_component(page "${page}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(name "${page}" NAME)
  get_filename_component(command "${page}" NAME_WLE)
  get_filename_component(section "${page}" LAST_EXT)
  string(SUBSTRING "${section}" 1 1 section)
  if(NOT section MATCHES "^[1-9]$")
    message(FATAL_ERROR "dravel_add_manual_page: `${name}' has no section number as its extension")
  endif()
  set(compressed "${CMAKE_BINARY_DIR}/doc/man/${name}.gz")
  # -n: no name or time in the header, so that builds of one page agree.
  add_custom_command(OUTPUT "${compressed}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/doc/man"
    COMMAND gzip -9 -n -c "${page}" > "${compressed}"
    DEPENDS "${page}"
    COMMENT "Compressing the manual page ${name}")
  add_custom_target(manual_page_${command} ALL DEPENDS "${compressed}")
  install(FILES "${compressed}" DESTINATION share/man/man${section})
  if(DRAVEL_TESTS)
    add_test(NAME doc.manual_page.${command}
      COMMAND ${CMAKE_COMMAND} -DPAGE=${compressed} -P ${CMAKE_SOURCE_DIR}/tests/doc/manual_page_test.cmake)
  endif()
endfunction()

function(dravel_add_completion script)
  get_filename_component(script "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  install(FILES "${script}" DESTINATION share/bash-completion/completions)
endfunction()
