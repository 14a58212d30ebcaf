cmake_minimum_required(VERSION 3.16)
# The layering rule: a layer includes no header of a layer above it. From
# the bottom: the core (vorlane/), the OIL layer (vorlane/osek/), the modules
# (modules/<module>/), the program with its module list (program/), the
# companion commands (commands/<name>/). Run with -DSOURCE_DIR=<source
# tree>; fails listing every offending include.
set(problems "")

# check(<glob of the layer's files> <regex of the headers above it>)
function(check_layer pattern forbidden)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${pattern})
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    file(STRINGS ${file} lines REGEX "^#include \"(${forbidden})/")
    foreach(line IN LISTS lines)
      list(APPEND problems "${name}: ${line}")
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

foreach(ext cpp hpp)
  file(GLOB core_files ${SOURCE_DIR}/vorlane/*.${ext})
  foreach(file IN LISTS core_files)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    file(STRINGS ${file} lines REGEX "^#include \"(vorlane/osek|modules|program|commands)/")
    foreach(line IN LISTS lines)
      list(APPEND problems "${name}: ${line}")
    endforeach()
  endforeach()
  check_layer("vorlane/osek/*.${ext}" "modules|program|commands")
  check_layer("modules/*.${ext}" "program|commands")
  check_layer("program/*.${ext}" "commands")
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "A layer includes a header of a layer above it:\n  ${text}")
endif()
