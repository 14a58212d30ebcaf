# dravel_generate(): runs dravel as a build step of a firmware project, so
# that the configuration sources are generated again whenever an OIL file
# they come from changes.
#
#   dravel_generate(<name>
#     OIL <file>                      the OIL input
#     [MODULES <module>...]           candrv, cannm, cancom or canmw: selects
#                                     -directnm_<module>; the generated files
#                                     follow from the modules
#     [INCLUDE_DIRECTORIES <dir>...]  -I directories, searched after the run
#                                     directory and before DRAVEL_IMPL_DIR
#     [OUTPUT_DIRECTORY <dir>]        -n; default: the run directory
#     [WITHOUTINFO]                   -withoutinfo
#     [OPTIONS <arg>...]              further arguments (-sjis, -lj, -os=...)
#     [DEPENDS <file>...]             further files the step depends on
#     [OUTPUT_VARIABLE <var>])        receives the generated C files
#
# The step runs in the run directory ${CMAKE_CURRENT_BINARY_DIR}/<name>,
# where dravel writes implementation.oil; that directory is the first -I
# directory, so the OIL file's #include "implementation.oil" finds it there
# (as long as no implementation.oil lies beside the OIL file itself). The
# step depends on the OIL file, the DEPENDS files, the shipped
# implementation-definition files and dravel itself; with CMake 3.20 or later
# (and Ninja from 3.7 on) it also reads the dependency file that dravel
# writes (DEPENDENCIES_OUTPUT), so that an edit to any included OIL file
# reruns it. A custom target <name> runs the step; list the files of
# OUTPUT_VARIABLE as sources of a target to compile them.

# The files that `module` writes, into `out`.
function(_dravel_module_files module out)
  set(drv can_drv_def.h can_drv_table.c)
  set(nm can_nm_def.h)
  set(com can_com_api.h can_com_api.c can_com_def.h can_com_table.c)
  if(module STREQUAL "candrv")
    set(files ${drv})
  elseif(module STREQUAL "cannm")
    set(files ${nm})
  elseif(module STREQUAL "cancom")
    set(files ${com})
  elseif(module STREQUAL "canmw")
    set(files ${com} ${nm} ${drv})
  else()
    message(FATAL_ERROR "dravel_generate: unknown module `${module}' (candrv, cannm, cancom or canmw)")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(dravel_generate name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUTINFO" "OIL;OUTPUT_DIRECTORY;OUTPUT_VARIABLE"
                        "MODULES;INCLUDE_DIRECTORIES;OPTIONS;DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dravel_generate: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_OIL)
    message(FATAL_ERROR "dravel_generate: OIL <file> is required")
  endif()
  get_filename_component(oil "${arg_OIL}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(run_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(out_dir "${run_dir}")
  if(arg_OUTPUT_DIRECTORY)
    get_filename_component(out_dir "${arg_OUTPUT_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  file(MAKE_DIRECTORY "${run_dir}" "${out_dir}")

  set(args)
  set(generated)
  foreach(module IN LISTS arg_MODULES)
    _dravel_module_files(${module} files)
    list(APPEND args -directnm_${module})
    foreach(file IN LISTS files)
      list(APPEND generated "${out_dir}/${file}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES generated)
  list(APPEND args -I "${run_dir}")
  foreach(dir IN LISTS arg_INCLUDE_DIRECTORIES)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args -I "${dir}")
  endforeach()
  list(APPEND args -I "${DRAVEL_IMPL_DIR}" -n "${out_dir}")
  if(arg_WITHOUTINFO)
    list(APPEND args -withoutinfo)
  endif()
  list(APPEND args ${arg_OPTIONS} "${oil}")

  set(depends "${oil}" "${DRAVEL_EXECUTABLE}")
  foreach(file IN LISTS arg_DEPENDS)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND depends "${file}")
  endforeach()
  file(GLOB impl_files "${DRAVEL_IMPL_DIR}/*.oil")
  list(APPEND depends ${impl_files})

  # implementation.oil is written first and named by the dependency file as
  # an input of the step; it is left out of the outputs so that the build
  # graph has no edge from the step to itself.
  # The step's output is a stamp file that every run renews; the generated
  # files are its byproducts, which dravel leaves untouched when their bytes
  # do not change, so a rerun that changes nothing recompiles nothing.
  set(stamp "${run_dir}/${name}.stamp")

  # DEPFILE works with Ninja (CMake 3.7 on) and the Makefiles generators
  # (3.20 on); elsewhere the step depends on the listed files only.
  set(depfile_args)
  if(CMAKE_GENERATOR MATCHES "Ninja" OR (CMAKE_GENERATOR MATCHES "Makefiles" AND NOT CMAKE_VERSION VERSION_LESS 3.20))
    set(depfile_args DEPFILE "${run_dir}/${name}.d")
  endif()

  # The dependency file names absolute paths only; the new handling of
  # DEPFILE paths (policy CMP0116) is right for them.
  cmake_policy(PUSH)
  if(POLICY CMP0116)
    cmake_policy(SET CMP0116 NEW)
  endif()
  add_custom_command(OUTPUT "${stamp}"
    BYPRODUCTS ${generated}
    COMMAND ${CMAKE_COMMAND} -E env "DEPENDENCIES_OUTPUT=${name}.d ${stamp}"
            "${DRAVEL_EXECUTABLE}" ${args}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    WORKING_DIRECTORY "${run_dir}"
    DEPENDS ${depends}
    ${depfile_args}
    COMMENT "Generating the ${name} configuration with dravel"
    VERBATIM)
  cmake_policy(POP)
  add_custom_target(${name} DEPENDS "${stamp}")
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} ${generated} PARENT_SCOPE)
  endif()
endfunction()
