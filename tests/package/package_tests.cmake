# The package test (tests/package/consumer_test.cmake): installation into a
# temporary prefix and a consumer project that uses dravel_generate().
add_test(NAME package.consumer_project
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/package_test -P ${CMAKE_SOURCE_DIR}/tests/package/consumer_test.cmake)
set_tests_properties(package.consumer_project PROPERTIES TIMEOUT 120)
