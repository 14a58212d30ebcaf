# Shift-JIS literals with any compiler. gcc turns the UTF-8 literals of the
# sources into code page 932 bytes itself (-fexec-charset=CP932). Other
# compilers (clang has no such execution character set) compile a copy of
# every C++ source made by cp932_literals, which writes each non-ASCII
# character of a literal as octal escapes of its code page 932 bytes; the
# sources in the tree stay readable UTF-8.
#
# dravel_use_cp932_literals() must run after every target of the project
# has been defined (at the end of the top-level CMakeLists.txt).

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fexec-charset=CP932)
endif()

# Every build-system target of `dir` and of its subdirectories, into `out`.
function(_dravel_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _dravel_collect_targets("${sub}" sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(dravel_use_cp932_literals)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(CMAKE_VERSION VERSION_LESS 3.18)
    message(FATAL_ERROR "Building with ${CMAKE_CXX_COMPILER_ID} needs CMake 3.18 or later (or use gcc)")
  endif()
  _dravel_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  add_executable(cp932_literals ${CMAKE_SOURCE_DIR}/cmake/cp932_literals.cpp)
  # The tool runs during the build; it needs no sanitizer or fuzzer runtime.
  set_property(TARGET cp932_literals PROPERTY COMPILE_OPTIONS "")
  set_property(TARGET cp932_literals PROPERTY LINK_OPTIONS "")
  set(pairs)
  set(copies)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(converted)
    set(changed FALSE)
    foreach(src IN LISTS sources)
      get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${target_dir}")
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
      if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^\\$<" OR rel MATCHES "^\\.\\.")
        list(APPEND converted "${src}")  # headers, generator expressions, generated files
        continue()
      endif()
      set(copy "${CMAKE_BINARY_DIR}/cp932/${rel}")
      if(NOT copy IN_LIST copies)
        list(APPEND copies "${copy}")
        list(APPEND pairs "${abs}" "${copy}")
        get_filename_component(copy_dir "${copy}" DIRECTORY)
        file(MAKE_DIRECTORY "${copy_dir}")
      endif()
      set_source_files_properties("${copy}" DIRECTORY "${target_dir}" PROPERTIES GENERATED TRUE)
      list(APPEND converted "${copy}")
      set(changed TRUE)
    endforeach()
    if(changed)
      set_property(TARGET ${target} PROPERTY SOURCES ${converted})
      list(APPEND users ${target})
    endif()
  endforeach()
  # One step converts every source on each build; a copy whose bytes do not
  # change keeps its time stamp, so nothing is compiled again for it.
  add_custom_target(cp932_sources
    COMMAND cp932_literals ${pairs}
    BYPRODUCTS ${copies}
    DEPENDS cp932_literals
    COMMENT "Code page 932 literals"
    VERBATIM)
  foreach(target IN LISTS users)
    add_dependencies(${target} cp932_sources)
  endforeach()
endfunction()
