# Tests of dravel-check: its cases, its agreement with dravel over dravel's
# golden cases, its SARIF log, its pieces, and its usage text, manual page
# and completion against one another and against dravel's options.
add_executable(dravel_check_tests
  ${CMAKE_SOURCE_DIR}/tests/check/check_cases_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/check/golden_parity_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/check/readme_check_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/check/sarif_log_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/check/silent_cases_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/check/suggestions_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp)
target_link_libraries(dravel_check_tests PRIVATE dravel_check_lib GTest::gtest GTest::gtest_main)
target_compile_definitions(dravel_check_tests PRIVATE
  DRAVEL_BINARY="$<TARGET_FILE:dravel>"
  DRAVEL_CHECK_BINARY="$<TARGET_FILE:dravel-check>"
  DRAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(dravel_check_tests dravel dravel-check)
gtest_discover_tests(dravel_check_tests DISCOVERY_TIMEOUT 60)

add_test(NAME check.usage_manual_page_and_completion_agree
  COMMAND ${CMAKE_COMMAND} -DCHECK=$<TARGET_FILE:dravel-check> -DDRAVEL=$<TARGET_FILE:dravel>
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPAGE=${CMAKE_BINARY_DIR}/doc/man/dravel-check.1.gz
          -DVERSION=${DRAVEL_PACKAGE_VERSION} -DWORK_DIR=${CMAKE_BINARY_DIR}/check_documentation_test
          -P ${CMAKE_SOURCE_DIR}/tests/check/check_documentation_test.cmake)
