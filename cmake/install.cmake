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
