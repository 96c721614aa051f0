# -DVELLORA_TEST_FOLDERS="text;library;lock" builds the test program from those folders of
# tests/ only (tests/support always comes along). CI's sanitizer job uses it: an instrumented
# compile is slow, and that job runs only these suites.
set(VELLORA_TEST_FOLDERS "" CACHE STRING "Folders of tests/ to build the tests from (all when empty)")
if(VELLORA_TEST_FOLDERS AND TARGET vellora_tests)
  get_target_property(test_sources vellora_tests SOURCES)
  set(kept)
  foreach(source IN LISTS test_sources)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
    string(REGEX REPLACE "/.*" "" folder "${relative}")
    if(folder STREQUAL "support" OR folder IN_LIST VELLORA_TEST_FOLDERS)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set_property(TARGET vellora_tests PROPERTY SOURCES ${kept})
endif()
