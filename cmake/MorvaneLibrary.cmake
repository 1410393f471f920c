# Unity batches: the sources of a library or test folder are compiled
# MORVANE_UNITY_BATCH at a time in one translation unit, so the Qt and
# standard headers are read and their inline code is compiled once per batch
# instead of once per file. A file that cannot share a batch (it defines a
# macro or a file-local name that another file of the folder defines too, in
# a way renaming would make wrong) is named in NO_UNITY and compiled alone.
option(MORVANE_UNITY "Compile each library and test folder in batches of sources" ON)
set(MORVANE_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
# A unity batch reads its headers once anyway; precompiled headers only pay
# (and each takes about 150 MB of the build folder) when files compile alone.
if(MORVANE_UNITY)
  option(MORVANE_PCH "Precompiled headers per library and test folder" OFF)
else()
  option(MORVANE_PCH "Precompiled headers per library and test folder" ON)
endif()

function(_morvane_unity target)
  cmake_parse_arguments(ARG "" "" "NO_UNITY" ${ARGN})
  if(NOT MORVANE_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                        UNITY_BUILD_BATCH_SIZE ${MORVANE_UNITY_BATCH})
  # GCC takes a batched source for a header and warns of every type of its
  # anonymous namespace used in a test fixture or member
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(f ${ARG_NO_UNITY})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
      message(FATAL_ERROR "${target}: NO_UNITY names ${f}, which is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# morvane_library(<name> DEPS <targets...> [NO_UNITY <files...>])
# One static library per subsystem folder src/<name>. Every .cpp and .h in the
# folder (and its sub-folders) belongs to it; headers are included as
# "<name>/File.h" from the src root. NO_UNITY: sources (relative to the
# folder) compiled on their own, outside the unity batches.
function(morvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;NO_UNITY" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(morvane_${name} STATIC ${_src})
  target_include_directories(morvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(morvane_${name} PUBLIC ${ARG_DEPS})
  if(MORVANE_PCH)
    target_precompile_headers(morvane_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endif()
  _morvane_unity(morvane_${name} NO_UNITY ${ARG_NO_UNITY})
endfunction()

# morvane_test(<name> DEPS <targets...> [NO_UNITY <files...>])
# One GoogleTest program per folder tests/<name>; every .cpp in it is a test
# source. Tests run headless with a QApplication and a pinned locale and date.
function(morvane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;NO_UNITY" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} morvane_testmain)
  # the fixture folder, also when the program runs outside ctest
  target_compile_definitions(test_${name} PRIVATE MORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(MORVANE_SANITIZE)
    target_compile_options(test_${name} PRIVATE $<$<CONFIG:Debug>:${MORVANE_SANITIZE_TEST_DEBUG_INFO}>)
  endif()
  if(MORVANE_PCH)
    target_precompile_headers(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <gtest/gtest.h>
                              ${PROJECT_SOURCE_DIR}/tests/support/TestSupport.h)
  endif()
  _morvane_unity(test_${name} NO_UNITY ${ARG_NO_UNITY})
  # One CTest test per test suite of the program, listed when CTest starts
  # (cmake/SuiteTests.cmake says why). One ENVIRONMENT entry only: a list
  # would be split into separate properties (the test main selects the
  # offscreen platform itself).
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(_exe [==[$<TARGET_FILE:test_${name}>]==])
set(_name [==[${name}]==])
set(_env [==[MORVANE_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data]==])
set(_out [==[${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake]==])
if(NOT EXISTS \"\${_out}\" OR \"\${_exe}\" IS_NEWER_THAN \"\${_out}\")
  include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
endif()
include(\"\${_out}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
