// What the sanitizer build of the tests needs, compiled into the test program so that ctest,
// a debugger and a plain run of it behave alike (LSAN_OPTIONS and friends still override).
// The build passes the suppressions file only when it sanitizes.
#ifdef VELLORA_LSAN_SUPPRESSIONS

extern "C" const char* __lsan_default_options()
{
    // Static caches of Qt, fontconfig and the like live until exit by design.
    return "suppressions=" VELLORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options()
{
    // Undefined behaviour fails the test that meets it, as a memory error does.
    return "print_stacktrace=1:halt_on_error=1";
}

#endif
