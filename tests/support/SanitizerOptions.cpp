// What the sanitizer build of the tests needs, compiled into the test program so that ctest,
// a debugger and a plain run of it behave alike (LSAN_OPTIONS and friends still override).
// The build passes the suppressions file only when it sanitizes.
#ifdef VELLORA_LSAN_SUPPRESSIONS

#include <cstdlib>

extern "C" const char* __lsan_default_options()
{
    // Static caches of Qt, fontconfig and the like live until exit by design.
    return "suppressions=" VELLORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __asan_default_options()
{
    // The web engine (Chromium inside Qt) frees some of its objects through a pointer whose
    // static type is smaller than the object, which AddressSanitizer reports as a mismatched
    // delete when a page closes; our code deletes nothing that way, every other check stays on.
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __ubsan_default_options()
{
    // Undefined behaviour fails the test that meets it, as a memory error does.
    return "print_stacktrace=1:halt_on_error=1";
}

// The programs a test starts (vellora, vellora-widget) are sanitized builds too and inherit
// these options through the environment, unless the caller set its own. They are checked for
// memory errors and undefined behaviour but not for leaks: under X their platform plugin's
// libraries are unloaded before the exit check, so what those keep cannot even be named to
// suppress it. Our own code's leaks are caught in the test program, which runs the same code.
static const bool childProgramsShareTheOptions = [] {
    setenv("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0", 0);
    setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
    return true;
}();

#endif
