# The README's two set-up commands: each installs exactly the packages it
# checks for, the first configures the tool alone (no test) and the second
# every test, and .ci/run runs the second one unchanged.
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
endforeach()
if(NOT first MATCHES " -DDRAVEL_TESTS=OFF " OR NOT second MATCHES " -DDRAVEL_TESTS=ON ")
  message(FATAL_ERROR "the first command must build the tool alone, the second every test")
endif()
file(READ "${SOURCE_DIR}/.ci/run" ci)
string(FIND "${ci}" "\n${second} || exit 1\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR ".ci/run does not run the README's test command unchanged:\n${second}")
endif()
