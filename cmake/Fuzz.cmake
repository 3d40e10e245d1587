# libFuzzer builds (clang only): -DVIMO_FUZZ=ON instruments the whole project for coverage,
# with AddressSanitizer and UndefinedBehaviorSanitizer, and builds one fuzzer per reader of
# outside data (fuzz/). The replay programs of the same targets are built in every build.
option(VIMO_FUZZ "Build the libFuzzer targets (clang only)" OFF)
# -DVIMO_FUZZ_COVERAGE=OFF leaves the coverage instrumentation to the fuzz targets' own entry
# files: the fuzzers link and run (over the inputs they are given, and as fuzzers) but are blind
# to the readers' paths, so a fuzzing campaign keeps the default. The clang check builds so: it
# proves that the fuzzers link and run, and coverage made every library compile about a
# quarter slower.
option(VIMO_FUZZ_COVERAGE "Instrument the whole project for libFuzzer's coverage" ON)
if(VIMO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VIMO_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(VIMO_SANITIZE ON CACHE BOOL "Build with AddressSanitizer and UndefinedBehaviorSanitizer" FORCE)
    if(VIMO_FUZZ_COVERAGE)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
