# What keeps the binaries of a build small, which the sanitizer build needs most: about 135
# programs, each linking the engine statically, filled the test tree to 9 GB.
include(CheckLinkerFlag)

# Relative relocations packed into a bitmap (DT_RELR, binutils 2.38 and glibc 2.36): the
# sanitizers' per-check data hold pointers, and a test program carried 45 MB of relocation
# entries for them, which the dynamic linker also walked at every start.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VIMO_LINKER_PACKS_RELOCATIONS)
# Not where cmake/Linker.cmake gives the programs another linker.
if(VIMO_LINKER_PACKS_RELOCATIONS)
    add_link_options("$<${VIMO_DEFAULT_LINKED}:-Wl,-z,pack-relative-relocs>")
endif()

# The Debug build's debug sections compressed with zlib, in objects and in what is linked
# from them; the sanitizers' symbolizer and gdb read them as they are.
add_compile_options($<$<CONFIG:Debug>:-gz=zlib>)
add_link_options($<$<CONFIG:Debug>:-gz=zlib>)

# Static libraries as thin archives: they name their objects instead of copying them.
foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
