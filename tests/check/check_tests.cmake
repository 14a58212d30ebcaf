# Tests of dravel-check: its cases, its agreement with dravel over dravel's
# golden cases, its SARIF log, its pieces.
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
