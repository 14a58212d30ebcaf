cmake_minimum_required(VERSION 3.16)
# The layering rule: the core (vorlane/, without the program files) includes
# no OIL or module header, the OIL layer (vorlane/osek/) includes no module
# header, and nothing below the companion commands (commands/) and the
# documentation tools (doc/) includes one of theirs. Run with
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
  file(STRINGS ${file} lines REGEX "^#include \"modules/")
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

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "A layer includes a header of a layer above it:\n  ${text}")
endif()
