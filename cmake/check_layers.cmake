cmake_minimum_required(VERSION 3.16)
# The layering rule: a layer includes no header of a layer above it. From
# the bottom: the core (vorlane/), the OIL layer (vorlane/osek/), the modules
# (modules/<module>/), the program with its module list (program/), and on
# top the companion commands (commands/<name>/) and the documentation tools
# (doc/). Run with -DSOURCE_DIR=<source tree>; fails listing every offending
# include.
set(problems "")

# check_layer(<glob of the layer's files> <regex of the folders above it>)
function(check_layer pattern forbidden recurse)
  if(recurse)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${pattern})
  else()
    file(GLOB files ${SOURCE_DIR}/${pattern})
  endif()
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
  check_layer("vorlane/*.${ext}" "vorlane/osek|modules|program|commands|doc" OFF)
  check_layer("vorlane/osek/*.${ext}" "modules|program|commands|doc" ON)
  check_layer("modules/*.${ext}" "program|commands|doc" ON)
  check_layer("program/*.${ext}" "commands|doc" ON)
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "A layer includes a header of a layer above it:\n  ${text}")
endif()
