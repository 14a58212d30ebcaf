# With DRAVEL_TESTS=OFF the source tree configures as if neither GoogleTest
# nor Google Benchmark were installed, and defines the program, its
# documentation and its package, and no test.
#
#   cmake -DSOURCE_DIR=<source> -DWORK_DIR=<scratch parent> -P tool_alone_test.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../support/scratch_folder.cmake)
own_scratch_folder()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G Ninja -DDRAVEL_TESTS=OFF
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
  message(FATAL_ERROR "configuring the tool alone failed:\n${out}")
endif()
# `ninja -t query' fails for an unknown target.
find_program(NINJA ninja REQUIRED)
foreach(target dravel attribute_reference manual_page_dravel package dravel_tests)
  execute_process(COMMAND ${NINJA} -C "${WORK_DIR}" -t query ${target}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(target STREQUAL "dravel_tests" AND NOT rc)
    message(FATAL_ERROR "the tool-alone tree builds the tests")
  elseif(NOT target STREQUAL "dravel_tests" AND rc)
    message(FATAL_ERROR "no target ${target} in the tool-alone tree")
  endif()
endforeach()
if(EXISTS "${WORK_DIR}/CTestTestfile.cmake")
  message(FATAL_ERROR "the tool-alone tree defines tests")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
