# The tests of dravel-matrix: unit tests of its parts, and the end-to-end
# tests with the tools its users use (canmatrix, the host C compiler,
# arm-none-eabi-gcc with qemu, headless Chromium), which skip (status 77)
# when their tool is missing. Included by commands/dravel_matrix.
add_executable(dravel_matrix_tests
  ${CMAKE_SOURCE_DIR}/tests/matrix/dbc_reader_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/matrix/html_layout_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/matrix/matrix_command_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp)
target_link_libraries(dravel_matrix_tests PRIVATE dravel_matrix_lib GTest::gtest GTest::gtest_main)
# The end-to-end helpers run the program named DRAVEL_BINARY: here dravel-matrix.
target_compile_definitions(dravel_matrix_tests PRIVATE
  DRAVEL_BINARY="$<TARGET_FILE:dravel-matrix>"
  DRAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(dravel_matrix_tests dravel dravel-matrix)
gtest_discover_tests(dravel_matrix_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

# The usage text, the manual page and the completion agree.
add_test(NAME matrix_documentation
  COMMAND ${CMAKE_COMMAND} -DMATRIX=$<TARGET_FILE:dravel-matrix> -DDRAVEL=$<TARGET_FILE:dravel>
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPAGE=${CMAKE_BINARY_DIR}/doc/man/dravel-matrix.1.gz
          -DVERSION=${DRAVEL_PACKAGE_VERSION} -DWORK_DIR=${CMAKE_BINARY_DIR}/matrix_documentation
          -P ${CMAKE_SOURCE_DIR}/tests/matrix/matrix_documentation_test.cmake)

# Debian's python3 carries python3-canmatrix.
if(EXISTS /usr/bin/python3)
  set(DRAVEL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for the dravel-matrix tests")
else()
  find_program(DRAVEL_PYTHON python3)
endif()
set(DRAVEL_CHROMIUM "" CACHE STRING "Chromium for the page test (found on PATH when empty)")
if(DRAVEL_PYTHON)
  foreach(test canmatrix roundtrip access-host access-arm html)
    add_test(NAME matrix_${test}
      COMMAND ${DRAVEL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/matrix/matrix_e2e.py ${test}
        --dravel $<TARGET_FILE:dravel> --matrix $<TARGET_FILE:dravel-matrix>
        --source ${CMAKE_SOURCE_DIR} --work ${CMAKE_BINARY_DIR}/matrix_e2e --chromium "${DRAVEL_CHROMIUM}")
    set_tests_properties(matrix_${test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  endforeach()
endif()
