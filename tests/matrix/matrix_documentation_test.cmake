# dravel-matrix's usage text, manual page and bash completion agree: -h and
# --version print on standard output with status 0; every command and option
# word of -h is on the manual page, which names the version; the completion
# offers the commands, each command's own option words and, for the
# commands that read a configuration, every option word of dravel -h, and
# nothing else; after --node it offers the nodes of the DBC file.
#
#   cmake -DMATRIX=<dravel-matrix> -DDRAVEL=<dravel> -DSOURCE_DIR=<source> -DPAGE=<dravel-matrix.1.gz>
#         -DVERSION=<x.y> -DWORK_DIR=<scratch parent> -P matrix_documentation_test.cmake
cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${MATRIX}" -h RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT help MATCHES "^Usage: dravel-matrix ")
  message(FATAL_ERROR "dravel-matrix -h: status ${rc}, standard error `${err}'")
endif()
execute_process(COMMAND "${MATRIX}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE version)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "dravel-matrix (DRAVEL Version ${VERSION})\n")
  message(FATAL_ERROR "dravel-matrix --version: status ${rc}, `${version}'")
endif()

# The commands, the option words of each command's line and the options
# of the "Options:" part (leading words that begin with "-").
set(commands)
set(options)
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([a-z]+) (.*)$")
    set(command "${CMAKE_MATCH_1}")
    list(APPEND commands ${command})
    string(REGEX MATCHALL "--?[a-z][-a-z]*" ${command}_words "${CMAKE_MATCH_2}")
    list(REMOVE_ITEM ${command}_words -n)  # access: dravel's -n
  elseif(line MATCHES "^  -")
    string(REGEX REPLACE "[ \t]+" ";" tokens "${line}")
    foreach(token IN LISTS tokens)
      if(token MATCHES "^--?[a-z]+$")
        list(APPEND options "${token}")
      elseif(NOT token STREQUAL "")
        break()
      endif()
    endforeach()
  endif()
endforeach()
if(NOT commands STREQUAL "dbc;import;check;html;access" OR NOT options STREQUAL "-h;--help;--version;-lj;-le")
  message(FATAL_ERROR "read the commands `${commands}' and options `${options}' from:\n${help}")
endif()

# dravel's option words (as the options test of dravel reads them).
include("${CMAKE_CURRENT_LIST_DIR}/../doc/usage_words.cmake")
execute_process(COMMAND "${DRAVEL}" -h ERROR_VARIABLE dravel_help)
option_words("${dravel_help}" dravel_words)
list(APPEND dravel_words -debug)

# -h and --help anywhere ask for dravel-matrix's own usage text: they are
# offered before the command only.
list(REMOVE_ITEM dravel_words -h --help)

# The manual page as `man' shows it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=200 man -l "${PAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE page)
if(rc OR NOT page MATCHES "dravel ${VERSION}")
  message(FATAL_ERROR "man -l ${PAGE}: status ${rc}, or no version ${VERSION}")
endif()
set(missing)
foreach(word IN LISTS commands options dbc_words import_words check_words html_words access_words)
  string(REGEX REPLACE "([][+.*?^$])" "\\\\\\1" pattern "${word}")
  if(NOT page MATCHES "(^|[ \n,|[])${pattern}([] \n,|]|$)")
    list(APPEND missing "manual page: ${word}")
  endif()
endforeach()

# The completion, run in a scratch folder of its own with a DBC file.
include(${CMAKE_CURRENT_LIST_DIR}/../support/scratch_folder.cmake)
own_scratch_folder()
file(WRITE "${WORK_DIR}/net.dbc" "VERSION \"\"\nBU_: ecu0 gateway\nBO_ 256 X: 8 ecu0\n")

completion_offers(dravel-matrix "dravel-matrix " first)
set(expected ${commands} ${options})
list(REMOVE_ITEM expected -lj -le)  # before a command: -h and --version only
list(SORT first)
list(SORT expected)
if(NOT first STREQUAL expected)
  message(FATAL_ERROR "the completion offers `${first}' before a command, not `${expected}'")
endif()
foreach(command IN LISTS commands)
  completion_offers(dravel-matrix "dravel-matrix ${command} -" words)
  set(wanted ${${command}_words})
  if(command STREQUAL "import")
    list(APPEND wanted -lj -le)
  else()
    list(APPEND wanted ${dravel_words})
  endif()
  foreach(word IN LISTS wanted)
    if(NOT word IN_LIST words)
      list(APPEND missing "completion of ${command}: ${word}")
    endif()
  endforeach()
  foreach(word IN LISTS words)
    if(NOT word IN_LIST wanted AND NOT word IN_LIST dravel_words)
      list(APPEND missing "${command}: offered but not documented: ${word}")
    endif()
  endforeach()
endforeach()
# The language may come before the command.
completion_offers(dravel-matrix "dravel-matrix -lj import -" after_language)
completion_offers(dravel-matrix "dravel-matrix import -" words)
if(NOT after_language STREQUAL words)
  list(APPEND missing "after -lj: `${after_language}', not `${words}'")
endif()
completion_offers(dravel-matrix "dravel-matrix check --dbc net.dbc --node " nodes)
completion_offers(dravel-matrix "dravel-matrix import net.dbc --node g" node)
if(NOT nodes STREQUAL "ecu0;gateway" OR NOT node STREQUAL "gateway")
  list(APPEND missing "the nodes of the DBC file after --node: `${nodes}', `${node}'")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "dravel-matrix's usage text, manual page and completion disagree:\n  ${text}")
endif()
