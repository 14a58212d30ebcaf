# The option words of a usage text: the leading words of its option lines
# (lines that begin with two spaces and "-") that begin with "-", a value
# part "<...>" or "=value" cut to the "=" or the word before it
# ("-os=<class>" is -os=, "--format=json" is --format=, "-Wno-<warning>" is
# -Wno-), each once.  Included by the documentation tests of the commands.
function(option_words text out)
  set(words)
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^  -")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" tokens "${line}")
    foreach(token IN LISTS tokens)
      if(token STREQUAL "")
        continue()
      elseif(token MATCHES "^(--?[A-Za-z_][-A-Za-z_]*=)")
        list(APPEND words "${CMAKE_MATCH_1}")
      elseif(token MATCHES "^(--?[A-Za-z_][-A-Za-z_]*)(<[a-z]+>)?$")
        list(APPEND words "${CMAKE_MATCH_1}")
      else()
        break()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES words)
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# What the bash completion of `command' (doc/completion/<command>, function
# _<command> with "-" as "_") offers for the command line `line', sorted,
# run in WORK_DIR.
function(completion_offers command line out)
  string(REPLACE "-" "_" complete "_${command}")
  string(LENGTH "${line}" point)
  execute_process(COMMAND bash -c "source '${SOURCE_DIR}/doc/completion/${command}'; COMP_LINE='${line}'; COMP_POINT=${point}; ${complete}; printf '%s\\n' \"\${COMPREPLY[@]}\""
                  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE words)
  if(rc)
    message(FATAL_ERROR "the completion of `${line}' failed")
  endif()
  string(STRIP "${words}" words)
  string(REPLACE "\n" ";" words "${words}")
  list(SORT words)
  set(${out} "${words}" PARENT_SCOPE)
endfunction()
