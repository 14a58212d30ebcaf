# The scratch folder of one run of a test script. WORK_DIR names the test's
# folder in the build tree; each run works in a new folder of its own inside
# it, so that two runs of the test at once (two ctest runs of one build
# tree) neither share nor remove each other's files.
#
#   include(${CMAKE_CURRENT_LIST_DIR}/../support/scratch_folder.cmake)
#   own_scratch_folder()      # WORK_DIR is now <WORK_DIR>/run.XXXXXX, empty
#   ...
#   file(REMOVE_RECURSE "${WORK_DIR}")   # at the end of a run that passed;
#                                        # a failed run leaves it for a look
macro(own_scratch_folder)
  if(NOT WORK_DIR)
    message(FATAL_ERROR "WORK_DIR is not set")
  endif()
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(COMMAND mktemp -d "${WORK_DIR}/run.XXXXXX"
                  RESULT_VARIABLE _scratch_rc OUTPUT_VARIABLE _scratch_dir ERROR_VARIABLE _scratch_err
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_scratch_rc OR NOT IS_DIRECTORY "${_scratch_dir}")
    message(FATAL_ERROR "no scratch folder in ${WORK_DIR}: ${_scratch_err}")
  endif()
  set(WORK_DIR "${_scratch_dir}")
endmacro()
