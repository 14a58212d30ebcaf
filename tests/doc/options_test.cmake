# Every option word that `dravel -h' lists (and -debug, which it does not
# list) is described by the manual page and the README's options table, and
# offered by the bash completion, which also offers the -os= classes of the
# help text and directories after -I; the manual page names the version
# that the package has.
#
#   cmake -DDRAVEL=<dravel> -DSOURCE_DIR=<source> -DPAGE=<dravel.1.gz> -DVERSION=<x.y>
#         -P options_test.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${DRAVEL}" -h RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE help)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT help MATCHES "^Usage: dravel")
  message(FATAL_ERROR "dravel -h: status ${rc}, standard output `${out}'")
endif()

# The words of the help lines, and -debug, which they do not name.
include("${CMAKE_CURRENT_LIST_DIR}/usage_words.cmake")
option_words("${help}" words)
list(APPEND words -debug)
list(LENGTH words count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} option words read from the help text:\n${help}")
endif()

# The manual page as `man' shows it, in ASCII.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=200 man -l "${PAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE page)
if(rc)
  message(FATAL_ERROR "man -l ${PAGE} failed")
endif()
if(NOT page MATCHES "dravel ${VERSION}")
  message(FATAL_ERROR "the manual page does not name version ${VERSION}")
endif()

# The README's options table: the words in backticks of its first column.
file(STRINGS "${SOURCE_DIR}/README.md" rows REGEX "^\\| `-")
set(table)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\|[^|]*" first "${row}")
  string(REGEX MATCHALL "`--?[A-Za-z_]+=?" found "${first}")
  foreach(word IN LISTS found)
    string(SUBSTRING "${word}" 1 -1 word)
    list(APPEND table "${word}")
  endforeach()
endforeach()

# What the completion offers after "-".
execute_process(COMMAND bash -c "source '${SOURCE_DIR}/doc/completion/dravel'; COMP_LINE='dravel -'; COMP_POINT=8; _dravel; printf '%s\\n' \"\${COMPREPLY[@]}\""
                RESULT_VARIABLE rc OUTPUT_VARIABLE offered)
string(STRIP "${offered}" offered)
string(REPLACE "\n" ";" offered "${offered}")

# The classes of -os= that the help line names, and directories after -I.
if(NOT help MATCHES "-os=<class> [^\n]*\\(([^)]*)\\)")
  message(FATAL_ERROR "no classes on the -os= line of the help text")
endif()
string(REGEX MATCHALL "[A-Z]+[0-9]" classes "${CMAKE_MATCH_1}")
execute_process(COMMAND bash -c "source '${SOURCE_DIR}/doc/completion/dravel'; COMP_LINE='dravel -os='; COMP_POINT=11; _dravel; echo \"\${COMPREPLY[*]}\"; cd '${SOURCE_DIR}'; COMP_LINE='dravel -I doc/m'; COMP_POINT=15; _dravel; echo \"\${COMPREPLY[*]}\""
                OUTPUT_VARIABLE values)
list(JOIN classes " " classes)
if(NOT values STREQUAL "${classes}\ndoc/man\n")
  message(FATAL_ERROR "the completion of -os= and -I gave `${values}', not `${classes}' and `doc/man'")
endif()

set(missing)
foreach(word IN LISTS words)
  string(REGEX REPLACE "([][+.*?^$])" "\\\\\\1" pattern "${word}")
  if(NOT page MATCHES "(^|[ \n,])${pattern}")
    list(APPEND missing "manual page: ${word}")
  endif()
  if(NOT word IN_LIST table)
    list(APPEND missing "README options table: ${word}")
  endif()
  if(NOT word IN_LIST offered)
    list(APPEND missing "completion: ${word}")
  endif()
endforeach()
foreach(word IN LISTS table offered)
  if(NOT word IN_LIST words)
    list(APPEND missing "not an option of dravel -h: ${word}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "option words not documented or not offered:\n  ${text}")
endif()
