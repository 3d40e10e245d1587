# libFuzzer builds (clang only): -DVIMO_FUZZ=ON instruments the whole project for coverage,
# with AddressSanitizer and UndefinedBehaviorSanitizer, and builds one fuzzer per reader of
# outside data (fuzz/). The replay programs of the same targets are built in every build.
option(VIMO_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VIMO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VIMO_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(VIMO_SANITIZE ON CACHE BOOL "Build with AddressSanitizer and UndefinedBehaviorSanitizer" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
