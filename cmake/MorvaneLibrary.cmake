# morvane_library(<name> DEPS <targets...>)
# One static library per subsystem folder src/<name>. Every .cpp and .h in the
# folder (and its sub-folders) belongs to it; headers are included as
# "<name>/File.h" from the src root.
function(morvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(morvane_${name} STATIC ${_src})
  target_include_directories(morvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(morvane_${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(morvane_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
endfunction()

# morvane_test(<name> DEPS <targets...>)
# One GoogleTest program per folder tests/<name>; every .cpp in it is a test
# source. Tests run headless with a QApplication and a pinned locale and date.
function(morvane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} morvane_testmain)
  # the fixture folder, also when the program runs outside ctest
  target_compile_definitions(test_${name} PRIVATE MORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_precompile_headers(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h <gtest/gtest.h>
                            ${PROJECT_SOURCE_DIR}/tests/support/TestSupport.h)
  # one ENVIRONMENT entry only: a list would be split into separate properties
  # (the test main selects the offscreen platform itself)
  # listing the tests of a sanitized program can take longer than the default
  # 5 s on a loaded machine, which would stop the whole test run
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "MORVANE_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" LABELS ${name})
endfunction()
