# The package tests (tests/package/consumer_test.cmake): installation into a
# temporary prefix and a firmware project that uses dravel_generate(), built
# with Ninja and with Unix Makefiles.
set(_package_test_args
  -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
  "-DMIDDLEWARE_INCLUDE_DIRS=${CMAKE_SOURCE_DIR}/tests/e2e/com_stub\\;${CMAKE_SOURCE_DIR}/tests/e2e/target_stub"
  -DEXPECT_STRIPPED=${DRAVEL_INSTALL_STRIP})
add_test(NAME package.consumer_project
  COMMAND ${CMAKE_COMMAND} ${_package_test_args} -DWORK_DIR=${CMAKE_BINARY_DIR}/package_test
          -DMODE=rebuilds -P ${CMAKE_SOURCE_DIR}/tests/package/consumer_test.cmake)
# Needs dravel to leave a generated file alone when its bytes do not change:
# until it does, every rerun rewrites every file and everything recompiles.
# Enable it (remove DISABLED) together with that change.
add_test(NAME package.unchanged_output_recompiles_nothing
  COMMAND ${CMAKE_COMMAND} ${_package_test_args} -DWORK_DIR=${CMAKE_BINARY_DIR}/package_test_unchanged
          -DMODE=unchanged -P ${CMAKE_SOURCE_DIR}/tests/package/consumer_test.cmake)
set_tests_properties(package.consumer_project package.unchanged_output_recompiles_nothing PROPERTIES TIMEOUT 300)
set_tests_properties(package.unchanged_output_recompiles_nothing PROPERTIES DISABLED TRUE)
add_test(NAME package.debian_package
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/package_test_deb -DDRAVEL=$<TARGET_FILE:dravel>
          -DVERSION=${DRAVEL_PACKAGE_VERSION} -DEXPECT_STRIPPED=${DRAVEL_INSTALL_STRIP}
          -P ${CMAKE_SOURCE_DIR}/tests/package/deb_test.cmake)
set_tests_properties(package.debian_package PROPERTIES TIMEOUT 300)
add_test(NAME package.tool_alone_needs_no_test_library
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/package_test_alone
          -P ${CMAKE_SOURCE_DIR}/tests/package/tool_alone_test.cmake)
