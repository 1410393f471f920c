# Registers the tests of one GoogleTest program with CTest, one CTest test per
# test suite (run as "<program> --gtest_filter=<Suite>.*"), at the time CTest
# starts: the suites are listed from the built program, and listed again
# whenever the program is newer than the list.
#
# Why per suite and not per test: every sanitized test program takes about
# half a second to start, and many fixtures load catalogues and language tables
# once per process. Run one test at a time, the suite spent most of its time
# starting processes (1,532 processes, about 400 s on 8 cores); run a suite at a
# time, each start and each fixture set-up serves all the tests of the suite,
# and the suites still run side by side. Every test still runs, and a failure
# names its test in the output.
#
# Called by CTest through the program's include file (see morvane_test); the
# caller sets _exe, _name, _env and _out.

execute_process(COMMAND "${_exe}" --gtest_list_tests
                OUTPUT_VARIABLE _list RESULT_VARIABLE _rc ERROR_QUIET TIMEOUT 300)
set(_text "")
if(NOT _rc EQUAL 0)
  # a program that can't list its tests is a failing test, not a quiet gap
  string(APPEND _text "add_test([==[${_name}:listing]==] [==[${_exe}]==] --gtest_list_tests)\n")
  string(APPEND _text "set_tests_properties([==[${_name}:listing]==] PROPERTIES "
                      "ENVIRONMENT [==[${_env}]==] LABELS [==[${_name}]==])\n")
else()
  string(REPLACE "\n" ";" _lines "${_list}")
  foreach(_line IN LISTS _lines)
    # a suite line starts in the first column: "Suite." or "Prefix/Suite/0.  # TypeParam = ..."
    if(_line MATCHES "^([^ #][^ ]*)\\.")
      set(_suite "${CMAKE_MATCH_1}")
      if(_suite MATCHES "^DISABLED_")
        continue()
      endif()
      string(APPEND _text "add_test([==[${_name}:${_suite}]==] [==[${_exe}]==] [==[--gtest_filter=${_suite}.*]==])\n")
      string(APPEND _text "set_tests_properties([==[${_name}:${_suite}]==] PROPERTIES "
                          "ENVIRONMENT [==[${_env}]==] LABELS [==[${_name}]==])\n")
    endif()
  endforeach()
endif()
file(WRITE "${_out}" "${_text}")
