# Read by ctest in a sanitizer build before any test is listed or run: every test process
# inherits these settings.
get_filename_component(tests_dir "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:check_initialization_order=1:strict_init_order=1")
set(ENV{LSAN_OPTIONS} "suppressions=${tests_dir}/lsan.supp:print_suppressions=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
