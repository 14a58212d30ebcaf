# The package test: installs the built dravel into a temporary prefix, then
# configures and builds the consumer project with each available generator
# and checks that dravel runs exactly when an OIL file it read changed: the
# OIL file itself, a file it includes (known only from the dependency file),
# an implementation-definition file; and that a build with nothing touched
# runs nothing.
#
#   cmake -DBUILD_DIR=<dravel build> -DSOURCE_DIR=<dravel source> -DWORK_DIR=<scratch> -P consumer_test.cmake

foreach(var BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(file bin/dravel share/dravel/impl/impl_directnm_candrv.oil share/dravel/cmake/dravelConfig.cmake
             share/dravel/cmake/dravelConfigVersion.cmake share/dravel/cmake/dravel_generate.cmake)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Until the CAN driver module writes its files, the project is checked
# without a module (the step's output is then a stamp file).
set(probe "${WORK_DIR}/probe")
file(MAKE_DIRECTORY "${probe}")
file(READ "${SOURCE_DIR}/tests/package/consumer/config/app.oil" app)
file(WRITE "${probe}/app.oil" "${app}")
file(COPY "${SOURCE_DIR}/tests/package/consumer/parts_candrv/cpu_part.oil" DESTINATION "${probe}")
execute_process(COMMAND "${prefix}/bin/dravel" -directnm_candrv -I . -I "${prefix}/share/dravel/impl" -n out app.oil
                WORKING_DIRECTORY "${probe}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "probe run failed: ${err}")
endif()
if(EXISTS "${probe}/out/can_drv_def.h")
  set(variant candrv)
  set(first_output can_config/can_drv_def.h)
else()
  set(variant none)
  set(first_output can_config/can_config.stamp)
  message(STATUS "the CAN driver module writes no files yet: checking the project without a module")
endif()

set(generators)
foreach(generator "Ninja" "Unix Makefiles")
  if(generator STREQUAL "Ninja")
    find_program(tool ninja)
  else()
    find_program(tool make)
  endif()
  if(tool)
    list(APPEND generators "${generator}")
  endif()
  unset(tool CACHE)
  unset(tool)
endforeach()

# Builds `bld`; `expect` is RUN or NONE: whether the dravel step must run.
function(build bld expect what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${bld}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc)
    message(FATAL_ERROR "${what}: build failed\n${out}")
  endif()
  string(FIND "${out}" "Generating the can_config configuration with dravel" ran)
  if(expect STREQUAL "RUN" AND ran EQUAL -1)
    message(FATAL_ERROR "${what}: dravel did not run\n${out}")
  elseif(expect STREQUAL "NONE" AND NOT ran EQUAL -1)
    message(FATAL_ERROR "${what}: dravel ran although nothing changed\n${out}")
  endif()
  if(NOT EXISTS "${bld}/${first_output}" OR NOT EXISTS "${bld}/can_config/implementation.oil")
    message(FATAL_ERROR "${what}: ${first_output} or implementation.oil missing in the build tree")
  endif()
endfunction()

foreach(generator IN LISTS generators)
  string(MAKE_C_IDENTIFIER "${generator}" tag)
  set(src "${WORK_DIR}/src_${tag}")
  set(bld "${WORK_DIR}/build_${tag}")
  file(COPY "${SOURCE_DIR}/tests/package/consumer/" DESTINATION "${src}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${src}" -B "${bld}" -G "${generator}"
                          "-DCMAKE_PREFIX_PATH=${prefix}" "-DCONSUMER_VARIANT=${variant}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc OR out MATCHES "CMake Warning")
    message(FATAL_ERROR "${generator}: configuring the consumer failed or warned\n${out}")
  endif()
  build("${bld}" RUN "${generator}, first build")
  build("${bld}" NONE "${generator}, second build")
  file(TOUCH "${src}/config/app.oil")
  build("${bld}" RUN "${generator}, OIL file touched")
  build("${bld}" NONE "${generator}, build after the OIL file")
  file(TOUCH "${src}/parts_${variant}/cpu_part.oil")
  build("${bld}" RUN "${generator}, included OIL file touched")
  build("${bld}" NONE "${generator}, build after the included file")
  file(TOUCH "${prefix}/share/dravel/impl/impl_directnm_candrv.oil")
  build("${bld}" RUN "${generator}, implementation file touched")
  build("${bld}" NONE "${generator}, build after the implementation file")
  message(STATUS "${generator}: variant ${variant} rebuilt as expected")
endforeach()
