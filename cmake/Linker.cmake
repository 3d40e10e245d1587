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

# The batch road's process (the program, the batch library and an engine) carries the C++ and GCC
# run-times inside each of these modules, from their static archives, instead of binding to the
# shared libstdc++: at every start the loader otherwise maps libstdc++, binds its 1,700 names to
# one another and looks up the run-time's type-information tables for every library's
# relocations (about 2 M instructions of a 53 M batch process). The modules already bind to one
# another by file and C export only, and no exception or C++ object crosses between them, so each
# may keep a run-time of its own; the linker lists keep its names out of the dynamic tables.
# A class's pure virtual slots name __cxa_pure_virtual weakly, which alone does not take it from
# the archive: it is asked for, so that such a call still ends with the run-time's message.
# The sanitizer and fuzz builds keep the shared run-time, whose allocation functions the
# sanitizers replace. -DVIMO_OWN_CXX_RUNTIME=OFF keeps it everywhere.
option(VIMO_OWN_CXX_RUNTIME "Link the C++ run-time into the program, the batch library and the engines" ON)
set(VIMO_OWN_CXX_RUNTIME_OPTIONS)
if(VIMO_OWN_CXX_RUNTIME AND NOT VIMO_SANITIZE AND NOT VIMO_FUZZ)
    include(CheckCXXSourceCompiles)
    set(vimo_runtime_options -static-libstdc++ -static-libgcc -Wl,--undefined=__cxa_pure_virtual)
    set(CMAKE_REQUIRED_FLAGS -fPIC)
    set(CMAKE_REQUIRED_LINK_OPTIONS -shared ${vimo_runtime_options})
    check_cxx_source_compiles([[
        #include <stdexcept>
        #include <string>
        extern "C" int vimo_runtime_probe(const char* s) {
            try {
                return static_cast<int>(std::stoi(std::string(s)));
            } catch (const std::exception&) {
                return -1;
            }
        }
        int main() { return vimo_runtime_probe("1"); }
    ]] VIMO_OWN_CXX_RUNTIME_LINKS)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(VIMO_OWN_CXX_RUNTIME_LINKS)
        set(VIMO_OWN_CXX_RUNTIME_OPTIONS ${vimo_runtime_options})
    endif()
endif()
# vimo_own_cxx_runtime(<target>): the target carries the run-time where the build allows it.
function(vimo_own_cxx_runtime target)
    if(VIMO_OWN_CXX_RUNTIME_OPTIONS)
        target_link_options(${target} PRIVATE ${VIMO_OWN_CXX_RUNTIME_OPTIONS})
    endif()
endfunction()
