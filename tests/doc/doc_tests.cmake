# The tests of the documentation: the attribute reference, the manual page
# and the completion against what dravel accepts. (Each manual page's own
# `man -l' test comes with dravel_add_manual_page.)
add_test(NAME doc.attribute_reference
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:dravel_attributes> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DBUILT=${CMAKE_BINARY_DIR}/doc/attributes.md -DWORK_DIR=${CMAKE_BINARY_DIR}/doc_test/attributes
          -P ${CMAKE_SOURCE_DIR}/tests/doc/attributes_test.cmake)
add_test(NAME doc.options_match_the_help
  COMMAND ${CMAKE_COMMAND} -DDRAVEL=$<TARGET_FILE:dravel> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DPAGE=${CMAKE_BINARY_DIR}/doc/man/dravel.1.gz -DVERSION=${DRAVEL_PACKAGE_VERSION}
          -P ${CMAKE_SOURCE_DIR}/tests/doc/options_test.cmake)
add_test(NAME doc.setup_commands
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/doc/setup_commands_test.cmake)
