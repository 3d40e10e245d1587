# The programs of the sanitizer builds (./test's g++ build, the clang check) link with mold, where
# it is installed (tools/deps.txt lists it), as position-dependent programs. These builds link
# about 150 programs of about 100 MB each, twice in CI, and a warm CI run was mostly links:
# ld.bfd took 6.9 s for an engine test program that mold links in 2.5 s (docs/build.md).
# mold 1.10 (Debian 12) writes packed relative relocations without the GLIBC_ABI_DT_RELR
# dependency glibc 2.36 asks for, so a program it packs does not load; a position-dependent
# program has almost no relative relocations to pack, and is as small unpacked. The shared
# libraries keep the compiler's default linker and its packed relocations
# (cmake/CompactBinaries.cmake), and the Release and plain Debug builds link as before.
# -DVIMO_PROGRAM_LINKER= keeps the default linker for the programs too.
include(CheckLinkerFlag)
set(VIMO_PROGRAM_LINKER "mold" CACHE STRING
    "Linker of the sanitizer builds' programs, as -fuse-ld=<name> (empty: the compiler's default)")
# VIMO_DEFAULT_LINKED: a condition (generator expression) true for the targets the compiler's
# default linker links, for the options only that linker is given.
set(VIMO_DEFAULT_LINKED 1)
if(VIMO_PROGRAM_LINKER AND (VIMO_SANITIZE OR VIMO_FUZZ))
    set(vimo_program_link -fuse-ld=${VIMO_PROGRAM_LINKER} -no-pie)
    check_linker_flag(CXX "${vimo_program_link}" VIMO_PROGRAM_LINKER_FOUND_${VIMO_PROGRAM_LINKER})
    if(VIMO_PROGRAM_LINKER_FOUND_${VIMO_PROGRAM_LINKER})
        set(vimo_is_program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
        add_link_options("$<${vimo_is_program}:${vimo_program_link}>")
        set(VIMO_DEFAULT_LINKED "$<NOT:${vimo_is_program}>")
    else()
        message(STATUS "Linker ${VIMO_PROGRAM_LINKER} not usable here: the programs link with the default")
    endif()
endif()
