# Installation: dravel in bin/, the implementation-definition files in
# share/dravel/impl and the CMake package (find_package(dravel), with
# dravel_generate()) in share/dravel/cmake.
include(CMakePackageConfigHelpers)

set(DRAVEL_PACKAGE_VERSION 2.11)
set(DRAVEL_INSTALL_IMPLDIR share/dravel/impl)
set(DRAVEL_INSTALL_CMAKEDIR share/dravel/cmake)

install(TARGETS dravel RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/impl/ DESTINATION ${DRAVEL_INSTALL_IMPLDIR} FILES_MATCHING PATTERN "*.oil")

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/dravelConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/dravelConfig.cmake
  INSTALL_DESTINATION ${DRAVEL_INSTALL_CMAKEDIR}
  PATH_VARS DRAVEL_INSTALL_IMPLDIR)
# dravel is a build tool: a project for any target (a cross-compiled firmware
# too) can use it, so the version check ignores the pointer size.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/dravelConfigVersion.cmake
  VERSION ${DRAVEL_PACKAGE_VERSION}
  COMPATIBILITY SameMajorVersion
  ARCH_INDEPENDENT)
install(FILES
  ${CMAKE_BINARY_DIR}/package/dravelConfig.cmake
  ${CMAKE_BINARY_DIR}/package/dravelConfigVersion.cmake
  ${CMAKE_SOURCE_DIR}/cmake/dravel_generate.cmake
  DESTINATION ${DRAVEL_INSTALL_CMAKEDIR})

# The Debian package, dravel_<version>_<arch>.deb: everything the install
# rules install, under /usr (`cmake --build build --target package', or
# `cpack -G DEB' in the build tree). Its library dependencies come from
# dpkg-shlibdeps (Debian package dpkg-dev).
set(DRAVEL_PACKAGE_MAINTAINER "dravel developers <dravel@localhost>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravel)
set(CPACK_PACKAGE_VERSION ${DRAVEL_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${DRAVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration generator of the CAN middleware for OSEK/VDX microcontrollers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "dravel reads an OIL 2.5 file, checks it against the implementation
definitions of the selected middleware modules (CAN driver, network
management, COM layer) and writes their C configuration sources. The
package holds the program, the implementation-definition files, the CMake
package with dravel_generate(), the manual pages, the bash completion and
the reference of the modules' attributes.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ${DRAVEL_INSTALL_STRIP})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
