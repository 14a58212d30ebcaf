# The Debian package as a user gets it: cpack builds
# dravel_<version>_<arch>.deb from the build tree; `dpkg-deb -c' lists every
# file that `cmake --install' installs (under /usr) and the files the
# package must hold; the control fields name the package, version and
# architecture; unpacked with `dpkg -x' into a scratch root, its dravel runs
# the bundled example with its own definition files and writes what the
# built dravel writes, and its manual page reads with `man -l'.
#
#   cmake -DBUILD_DIR=<dravel build> -DSOURCE_DIR=<source> -DWORK_DIR=<scratch parent>
#         -DDRAVEL=<built dravel> -DVERSION=<x.y> [-DEXPECT_STRIPPED=ON] -P deb_test.cmake
cmake_minimum_required(VERSION 3.16)

foreach(var BUILD_DIR SOURCE_DIR WORK_DIR DRAVEL VERSION)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../support/scratch_folder.cmake)
own_scratch_folder()

# Runs a command that must succeed; its standard output in `out`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${text}${err}")
  endif()
  set(out "${text}" PARENT_SCOPE)
endfunction()

run(dpkg --print-architecture)
string(STRIP "${out}" arch)
get_filename_component(cmake_dir "${CMAKE_COMMAND}" DIRECTORY)
run("${cmake_dir}/cpack" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out")
set(deb "${WORK_DIR}/out/dravel_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${WORK_DIR}/out/*.deb")
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

run(dpkg-deb -f "${deb}" Package Version Architecture Depends)
if(NOT out MATCHES "Package: dravel\nVersion: ${VERSION}\nArchitecture: ${arch}\nDepends: [^\n]*libc6")
  message(FATAL_ERROR "control fields:\n${out}")
endif()

# The package's files: those of a plain installation, and the expected ones.
run(dpkg-deb -c "${deb}")
set(listing "${out}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/install")
file(GLOB_RECURSE installed RELATIVE "${WORK_DIR}/install" "${WORK_DIR}/install/*")
file(GLOB impl RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/impl/*.oil")
string(REPLACE "impl/" "share/dravel/impl/" impl "${impl}")
set(missing)
foreach(file IN LISTS installed impl ITEMS bin/dravel share/dravel/cmake/dravelConfig.cmake
             share/dravel/cmake/dravelConfigVersion.cmake share/dravel/cmake/dravel_generate.cmake
             share/man/man1/dravel.1.gz share/bash-completion/completions/dravel share/doc/dravel/attributes.md)
  string(FIND "${listing}" " ./usr/${file}\n" at)
  if(at EQUAL -1)
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not in the package: ${missing}\n${listing}")
endif()

# Unpacked into a scratch root, as dpkg -i would place it under /.
set(root "${WORK_DIR}/root")
run(dpkg -x "${deb}" "${root}")
if(EXPECT_STRIPPED)
  run(readelf -S "${root}/usr/bin/dravel")
  if(out MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "the packaged dravel is not stripped")
  endif()
endif()
foreach(which packaged built)
  set(dir "${WORK_DIR}/run_${which}")
  file(MAKE_DIRECTORY "${dir}")
  if(which STREQUAL "packaged")
    set(program "${root}/usr/bin/dravel")
    set(impl_dir "${root}/usr/share/dravel/impl")
  else()
    set(program "${DRAVEL}")
    set(impl_dir "${SOURCE_DIR}/impl")
  endif()
  run("${program}" -directnm_canmw -withoutinfo -I . -I "${impl_dir}" -n out "${SOURCE_DIR}/examples/app.oil"
      WORKING_DIRECTORY "${dir}")
endforeach()
file(GLOB written RELATIVE "${WORK_DIR}/run_built/out" "${WORK_DIR}/run_built/out/*")
list(LENGTH written count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "the example gave ${count} files: ${written}")
endif()
foreach(file IN LISTS written)
  file(READ "${WORK_DIR}/run_built/out/${file}" expected HEX)
  file(READ "${WORK_DIR}/run_packaged/out/${file}" got HEX)
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "the packaged dravel wrote another ${file}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -E env LC_ALL=C man -l "${root}/usr/share/man/man1/dravel.1.gz")
if(NOT out MATCHES "dravel +- +configuration +generator")
  message(FATAL_ERROR "man -l of the packaged page:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
