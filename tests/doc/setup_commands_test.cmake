# The README's two set-up commands: each installs exactly the packages it
# checks for, the first configures the tool alone (no test) with the build's
# packages only and the second every test, and .ci/run runs the second one
# unchanged.
#
#   cmake -DSOURCE_DIR=<source> -P setup_commands_test.cmake
cmake_minimum_required(VERSION 3.16)

file(READ "${SOURCE_DIR}/README.md" readme)
string(FIND "${readme}" "\n## Set-up on a fresh Debian 12 machine\n" start)
string(SUBSTRING "${readme}" ${start} -1 setup)
string(REGEX MATCHALL "\n```sh\n[^\n]*\n```\n" blocks "${setup}")
list(LENGTH blocks count)
if(count LESS 2)
  message(FATAL_ERROR "the README has ${count} set-up commands")
endif()
list(GET blocks 0 first)
list(GET blocks 1 second)
foreach(which first second)
  string(REGEX REPLACE "^\n```sh\n|\n```\n$" "" ${which} "${${which}}")
  if(NOT ${which} MATCHES "^\\(dpkg -s ([^>]*) >/dev/null 2>&1 \\|\\| \\(apt-get update && apt-get install -y ([^)]*)\\)\\) && ")
    message(FATAL_ERROR "the ${which} command does not begin by installing what is missing:\n${${which}}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "the ${which} command checks for `${CMAKE_MATCH_1}' but installs `${CMAKE_MATCH_2}'")
  endif()
  string(REPLACE " " ";" ${which}_packages "${CMAKE_MATCH_1}")
endforeach()
# The tool alone needs what the test command installs except the packages
# that only the tests use (GoogleTest, Google Benchmark, and the peers of
# the package, compile and dravel-matrix tests); nothing more, nothing less.
set(test_only libgtest-dev libbenchmark-dev ninja-build man-db dpkg-dev clang-14 gcc-arm-none-eabi
              libnewlib-arm-none-eabi qemu-system-arm qemu-user python3-canmatrix chromium)
set(build_packages ${second_packages})
list(REMOVE_ITEM build_packages ${test_only})
if(NOT first_packages STREQUAL build_packages)
  message(FATAL_ERROR "the first command installs `${first_packages}'; building the tool alone needs `${build_packages}'")
endif()
if(NOT first MATCHES " -DDRAVEL_TESTS=OFF " OR NOT second MATCHES " -DDRAVEL_TESTS=ON ")
  message(FATAL_ERROR "the first command must build the tool alone, the second every test")
endif()
file(READ "${SOURCE_DIR}/.ci/run" ci)
string(FIND "${ci}" "\n${second} || exit 1\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR ".ci/run does not run the README's test command unchanged:\n${second}")
endif()
