# A manual page as users read it: `man -l' formats it without a warning of
# groff (an unknown macro, a broken escape) and shows its NAME and SYNOPSIS.
#
#   cmake -DPAGE=<page, may be compressed> -P manual_page_test.cmake
find_program(MAN man)
if(NOT MAN)
  message(FATAL_ERROR "man is missing (Debian package man-db)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8 ${MAN} --warnings -l "${PAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc OR NOT err STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} failed (${rc}) or warned:\n${err}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION)
  if(NOT out MATCHES "\n${section}\n")
    message(FATAL_ERROR "${PAGE}: no ${section} section:\n${out}")
  endif()
endforeach()
