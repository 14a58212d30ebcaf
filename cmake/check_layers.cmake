cmake_minimum_required(VERSION 3.16)
# The layering rule: the core (vorlane/, without the program files) includes
# no OIL or module header, the OIL layer (vorlane/osek/) includes no module
# header (nor one of the program), nothing below the companion commands
# (commands/) and the documentation tools (doc/) includes one of theirs, the
# modules include none of the program (program/), and a command includes
# none of another command. Run with
# -DSOURCE_DIR=<source tree>; fails listing every offending include.
set(program_files driver.cpp driver.hpp main.cpp)
set(problems "")

file(GLOB core_files ${SOURCE_DIR}/vorlane/*.cpp ${SOURCE_DIR}/vorlane/*.hpp)
foreach(file IN LISTS core_files)
  get_filename_component(name ${file} NAME)
  if(name IN_LIST program_files)
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^#include \"(vorlane/osek|modules)/")
  foreach(line IN LISTS lines)
    list(APPEND problems "vorlane/${name}: ${line}")
  endforeach()
endforeach()

file(GLOB oil_files ${SOURCE_DIR}/vorlane/osek/*.cpp ${SOURCE_DIR}/vorlane/osek/*.hpp)
foreach(file IN LISTS oil_files)
  get_filename_component(name ${file} NAME)
  file(STRINGS ${file} lines REGEX "^#include \"(modules|program)/")
  foreach(line IN LISTS lines)
    list(APPEND problems "vorlane/osek/${name}: ${line}")
  endforeach()
endforeach()

file(GLOB_RECURSE lower_files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/vorlane/*.cpp ${SOURCE_DIR}/vorlane/*.hpp ${SOURCE_DIR}/modules/*.cpp ${SOURCE_DIR}/modules/*.hpp
     ${SOURCE_DIR}/program/*.cpp ${SOURCE_DIR}/program/*.hpp)
foreach(name IN LISTS lower_files)
  file(STRINGS ${SOURCE_DIR}/${name} lines REGEX "^#include \"(commands|doc)/")
  foreach(line IN LISTS lines)
    list(APPEND problems "${name}: ${line}")
  endforeach()
endforeach()

file(GLOB_RECURSE module_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/modules/*.cpp ${SOURCE_DIR}/modules/*.hpp)
foreach(file IN LISTS module_files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^#include \"program/")
  foreach(line IN LISTS lines)
    list(APPEND problems "${file}: ${line}")
  endforeach()
endforeach()

# Each command stands on the layers below, never on another command.
file(GLOB_RECURSE command_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/commands/*.cpp ${SOURCE_DIR}/commands/*.hpp)
foreach(file IN LISTS command_files)
  string(REGEX REPLACE "^commands/([^/]+)/.*$" "\\1" own ${file})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^#include \"commands/")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^#include \"commands/${own}/")
      list(APPEND problems "${file}: ${line}")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "A layer includes a header of a layer above it:\n  ${text}")
endif()
