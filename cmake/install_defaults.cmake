# What every install() rule of the project shares; included before any of
# them. Each rule without a COMPONENT of its own belongs to the component
# `dravel`, which the Debian package holds: a companion command joins the
# installation and the package with its install(TARGETS ...) alone.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME dravel)

# Programs are installed stripped unless DRAVEL_INSTALL_STRIP is OFF:
# `cmake --install` without --strip leaves CMAKE_INSTALL_DO_STRIP unset, and
# the install rules of every target strip when it is true.
set(_strip_default "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP ${DRAVEL_INSTALL_STRIP})\nendif()")
if(CMAKE_VERSION VERSION_LESS 3.21)
  install(CODE "${_strip_default}")
else()
  install(CODE "${_strip_default}" ALL_COMPONENTS)
endif()
unset(_strip_default)
