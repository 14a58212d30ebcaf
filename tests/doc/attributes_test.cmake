# The attribute reference follows impl/: the built doc/attributes.md is what
# dravel_attributes makes of impl/ now, and an attribute added to a copy of
# the files, or a CANCOMMON variant that differs, shows in its output.
#
#   cmake -DTOOL=<dravel_attributes> -DSOURCE_DIR=<source> -DBUILT=<doc/attributes.md>
#         -DWORK_DIR=<scratch parent> -P attributes_test.cmake

# Runs the tool on `dir`; the reference in `out`.
function(reference dir)
  execute_process(COMMAND "${TOOL}" "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "dravel_attributes ${dir} failed (${rc}):\n${err}")
  endif()
  set(out "${text}" PARENT_SCOPE)
endfunction()

# Fails unless `text` holds `expected`.
function(expect text expected what)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no\n${expected}\nin\n${text}")
  endif()
endfunction()

reference("${SOURCE_DIR}/impl")
file(READ "${BUILT}" built)
if(NOT built STREQUAL out)
  message(FATAL_ERROR "${BUILT} is not what dravel_attributes makes of impl/ now")
endif()
expect("${out}" "| `NODENUM` | UINT32 | 1 .. 255 | `8` | maximum number of nodes on the network |" "CANNM")
expect("${out}" "| `IPDUPROPERTY = SENT` > `TRANSMISSIONMODE = PERIODIC` > `TIMEPERIOD` | UINT64 | 0 .. 4294967295 (0xFFFFFFFF) | `100` | period of the transmission |" "a nested attribute")
expect("${out}" "| `RCVCANID` | UINT32, several values | 1 .. 2047 (0x7FF) | none |" "a multiple attribute")
expect("${out}" "(`-directnm_cannm`), which declare the same attributes." "the CANCOMMON variants")

# A copy of impl/ with an attribute added to CANNM and one CANCOMMON variant
# changed.
include(${CMAKE_CURRENT_LIST_DIR}/../support/scratch_folder.cmake)
own_scratch_folder()
file(COPY "${SOURCE_DIR}/impl/" DESTINATION "${WORK_DIR}")
file(READ "${WORK_DIR}/impl_directnm_cannm.oil" nm)
string(REPLACE "CANNM {" "CANNM {\n    ENUM [SLOW, FAST { UINT32 [2..9] STEP = 4 : \"step of the ramp\"; }] RAMP = SLOW : \"a probe\";" nm "${nm}")
file(WRITE "${WORK_DIR}/impl_directnm_cannm.oil" "${nm}")
file(READ "${WORK_DIR}/impl_directnm_cannm_cancommon.oil" common)
string(REPLACE "[1..1000] MAINCYCLE" "[5..500] MAINCYCLE" common "${common}")
file(WRITE "${WORK_DIR}/impl_directnm_cannm_cancommon.oil" "${common}")
reference("${WORK_DIR}")
expect("${out}" "| `RAMP` | ENUM | `SLOW`, `FAST` | `SLOW` | a probe |" "an added attribute")
expect("${out}" "| `RAMP = FAST` > `STEP` | UINT32 | 2 .. 9 | `4` | step of the ramp |" "an added nested attribute")
expect("${out}" "A variant: Declared in `impl_directnm_cannm_cancommon.oil` (`-directnm_cannm`).\n\n| Attribute | Type | Values | Default | Description |\n|---|---|---|---|---|\n| `MAINCYCLE` | UINT32 | 5 .. 500 (0x1F4) |" "a CANCOMMON variant that differs")

# A file that does not parse is reported as dravel reports it.
file(WRITE "${WORK_DIR}/impl_directnm_cannm.oil" "CANNM { UINT32 ; };\n")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^dravel: .*impl_directnm_cannm.oil:1: error: ")
  message(FATAL_ERROR "a broken definition file: status ${rc}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
