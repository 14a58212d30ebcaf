# dravel-check's usage text, manual page and bash completion agree, and it
# takes dravel's options: -h and --version print on standard output with
# status 0; every option word of dravel -h is in dravel-check -h; every
# option word of dravel-check -h is on the manual page, which names the
# version; the completion offers exactly the option words of -h after "-",
# the formats of -h after --format=, and each warning of -h's list after
# -W and -Wno-.
#
#   cmake -DCHECK=<dravel-check> -DDRAVEL=<dravel> -DSOURCE_DIR=<source> -DPAGE=<dravel-check.1.gz>
#         -DVERSION=<x.y> -DWORK_DIR=<scratch> -P check_documentation_test.cmake
cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${CHECK}" -h RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT help MATCHES "^Usage: dravel-check ")
  message(FATAL_ERROR "dravel-check -h: status ${rc}, standard error `${err}'")
endif()
execute_process(COMMAND "${CHECK}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT version STREQUAL "dravel-check (DRAVEL Version ${VERSION})\n")
  message(FATAL_ERROR "dravel-check --version: status ${rc}, `${version}'")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../doc/usage_words.cmake")

option_words("${help}" check_words)
# The warning switch stands in the text of -Wno-'s line: "-W<warning>".
if(help MATCHES "-W<warning>")
  list(APPEND check_words -W)
endif()
# The formats and the warnings that -h names.
string(REGEX MATCHALL "--format=[a-z]+" formats "${help}")
string(REPLACE "--format=" "" formats "${formats}")
string(REGEX MATCH "\nWarnings:\n(([ ]+[^\n]*\n)+)" list "${help}")
string(REGEX MATCHALL "[a-z][-a-z]+" warnings "${CMAKE_MATCH_1}")
if(NOT formats STREQUAL "text;json;sarif" OR NOT "nm-window" IN_LIST warnings OR NOT "-Wno-" IN_LIST check_words)
  message(FATAL_ERROR "read the formats `${formats}', warnings `${warnings}' and words `${check_words}' from:\n${help}")
endif()

set(missing)
# dravel's options, read the same way from its usage text (on standard error).
execute_process(COMMAND "${DRAVEL}" -h ERROR_VARIABLE dravel_help)
option_words("${dravel_help}" dravel_words)
foreach(word IN LISTS dravel_words)
  if(NOT word IN_LIST check_words)
    list(APPEND missing "dravel's option ${word} is not in dravel-check -h")
  endif()
endforeach()

# The manual page as `man' shows it: every word, the formats and the
# warnings; a word that takes its value right after it ("-os=", "-Wno-")
# stands before the value there.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=200 man -l "${PAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE page)
if(rc OR NOT page MATCHES "dravel ${VERSION}")
  message(FATAL_ERROR "man -l ${PAGE}: status ${rc}, or no version ${VERSION}")
endif()
foreach(word IN LISTS check_words formats warnings)
  string(REGEX REPLACE "([][+.*?^$|()])" "\\\\\\1" pattern "${word}")
  if(word MATCHES "[-=]$")
    set(pattern "(^|[ \n,|[(])${pattern}")
  else()
    set(pattern "(^|[ \n,|[(=])${pattern}([] \n,|.;)]|$)")
  endif()
  if(NOT page MATCHES "${pattern}")
    list(APPEND missing "manual page: ${word}")
  endif()
endforeach()

# The completion, run in a scratch folder of its own.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

completion_offers(dravel-check "dravel-check -" words)
set(expected ${check_words})
list(SORT expected)
if(NOT words STREQUAL expected)
  list(APPEND missing "the completion offers `${words}' after -, -h lists `${expected}'")
endif()
completion_offers(dravel-check "dravel-check --format=" words)
set(expected ${formats})
list(SORT expected)
if(NOT words STREQUAL expected)
  list(APPEND missing "the completion offers `${words}' after --format=, -h lists `${expected}'")
endif()
foreach(prefix -W -Wno-)
  completion_offers(dravel-check "dravel-check ${prefix}i" words)
  set(expected)
  foreach(w IN LISTS warnings)
    if(w MATCHES "^i")
      list(APPEND expected "${prefix}${w}")
    endif()
  endforeach()
  list(SORT expected)
  if(NOT words STREQUAL expected)
    list(APPEND missing "the completion offers `${words}' after ${prefix}i, not `${expected}'")
  endif()
endforeach()
completion_offers(dravel-check "dravel-check -Wno-" words)
list(TRANSFORM warnings PREPEND "-Wno-" OUTPUT_VARIABLE expected)
list(SORT expected)
if(NOT words STREQUAL expected)
  list(APPEND missing "the completion offers `${words}' after -Wno-, not `${expected}'")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "dravel-check's usage text, manual page and completion disagree:\n  ${text}")
endif()
