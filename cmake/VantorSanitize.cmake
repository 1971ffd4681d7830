# Sanitizer and fuzzing builds (scripts/robustness.sh drives them). Included before any
# target is defined, so the flags reach every compiled file alike: our sources, the JUCE
# modules compiled into the shared code, the tests and the fuzz targets.
#
#   -DVANTOR_SANITIZE=address,undefined   AddressSanitizer and UndefinedBehaviorSanitizer
#   -DVANTOR_SANITIZE=thread              ThreadSanitizer (builds vantor_tsan_tests)
#   -DVANTOR_FUZZ=ON                      libFuzzer targets under fuzz/ (clang only)
#
# These builds use their own build type, Sanitize: -O1 with line tables and NDEBUG, as the
# bundles are built, so JUCE runs its release code. The JUCE module files and the tests
# are compiled at -O0 (the sanitizers more than double their compile time at -O1, and
# what must run fast is our own code, in the fuzzers). Build only the targets needed
# (vantor_tests, vantor_tsan_tests, vantor_fuzz): the bundles, the host, the tools and
# the benchmarks are not part of these builds.

set(VANTOR_SANITIZE "" CACHE STRING "Sanitizers for every compiled file: address,undefined or thread")
option(VANTOR_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

if(NOT VANTOR_SANITIZE AND NOT VANTOR_FUZZ)
    return()
endif()

if(VANTOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANTOR_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()
if(VANTOR_FUZZ AND VANTOR_SANITIZE MATCHES "thread")
    message(FATAL_ERROR "The fuzz targets run under AddressSanitizer, not ThreadSanitizer")
endif()

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Sanitize CACHE STRING "" FORCE)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(vantor_line_tables -gline-tables-only)
    # GCC-only warning switches of the shared settings are unknown to clang.
    add_compile_options(-Wno-unknown-warning-option)
else()
    set(vantor_line_tables -g1)
endif()

foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_SANITIZE "-O1 ${vantor_line_tables} -DNDEBUG" CACHE STRING "" FORCE)
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "" CACHE STRING "" FORCE)
set(CMAKE_MODULE_LINKER_FLAGS_SANITIZE "" CACHE STRING "" FORCE)

add_compile_options(-fno-omit-frame-pointer)

if(VANTOR_SANITIZE)
    add_compile_options(-fsanitize=${VANTOR_SANITIZE})
    add_link_options(-fsanitize=${VANTOR_SANITIZE})
    if(VANTOR_SANITIZE MATCHES "undefined")
        # Undefined behaviour stops the program like any other finding, so a test or a
        # fuzzer cannot pass over it.
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()

# With VANTOR_FUZZ, the shared code and the fuzz program are compiled with libFuzzer's
# coverage (-fsanitize=fuzzer-no-link, set on those targets); the test programs are not.

# The bundles, host, tools and benchmarks are left out of these builds anyway; not
# configuring the benchmarks spares looking for Google Benchmark.
set(VANTOR_BUILD_BENCH OFF CACHE BOOL "" FORCE)
