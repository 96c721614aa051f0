# The sanitizer build (-DVELLORA_SANITIZE=ON) of the tests reads its LeakSanitizer
# suppressions from the repository; tests/support/SanitizerOptions.cpp hands them over.
if(VELLORA_SANITIZE AND TARGET vellora_tests)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerOptions.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/tests APPEND PROPERTY COMPILE_DEFINITIONS
    VELLORA_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
endif()
