# Every test has a time limit, so that a hang fails its test instead of
# taking the whole run: ZT_TEST_TIMEOUT seconds unless a suite or a test
# gives its own.
set(ZT_TEST_TIMEOUT 30 CACHE STRING "Seconds a test may take unless it says otherwise")

# zt_default_test_timeouts(): gives the tests that add_test made in the
# calling directory the default limit where they set none; called at the
# end of each list file that adds tests. (The tests gtest_discover_tests
# finds get theirs through the suite's PROPERTIES: tests/CMakeLists.txt.)
function(zt_default_test_timeouts)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${ZT_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()
