# Shared part of the Clang toolchain files; MINGW_TRIPLET names the target.
# Debian's clang compiles with the MinGW-w64 headers and links, through lld, with the
# libraries of the MinGW-w64 GCC of the -posix thread model, as the GCC build does.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${MINGW_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLET})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Clang looks for GCC's C++ headers and libraries in lib/gcc/TRIPLET/VERSION of its sysroot,
# VERSION a number, and for the rest in TRIPLET/: Debian's folders are named 12-posix and
# 12-win32, so a sysroot of links gives it the -posix one under a plain number. Without it,
# clang takes the host's own /usr/include/c++ for the target's.
file(GLOB gcc_dirs /usr/lib/gcc/${MINGW_TRIPLET}/*-posix)
if(NOT gcc_dirs)
  message(FATAL_ERROR "no /usr/lib/gcc/${MINGW_TRIPLET}/*-posix: scripts/setup.sh installs it")
endif()
list(SORT gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET gcc_dirs 0 gcc_dir)
get_filename_component(gcc_version ${gcc_dir} NAME)
string(REGEX REPLACE "-posix$" "" gcc_version ${gcc_version})
set(CMAKE_SYSROOT ${CMAKE_BINARY_DIR}/clang-sysroot)
file(MAKE_DIRECTORY ${CMAKE_SYSROOT}/lib/gcc/${MINGW_TRIPLET})
file(CREATE_LINK /usr/${MINGW_TRIPLET} ${CMAKE_SYSROOT}/${MINGW_TRIPLET} SYMBOLIC)
file(CREATE_LINK ${gcc_dir} ${CMAKE_SYSROOT}/lib/gcc/${MINGW_TRIPLET}/${gcc_version} SYMBOLIC)

# GCC defines these for this target, and its C++ library was built with them: without them,
# type_info's comparison is inline in every object and in the library too.
set(CMAKE_C_FLAGS_INIT "-D__GXX_TYPEINFO_EQUALITY_INLINE=0 -D__GXX_MERGED_TYPEINFO_NAMES=0")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
# The -posix libraries need the POSIX thread layer, which GCC's driver adds by itself. lld
# reserves 1 MiB of stack for the main thread, GNU ld 2 MiB: the programs get GNU ld's, with
# which they are tested (under Wine, a received WM_COPYDATA of 1 MB did not fit in 1 MiB: the
# receiver ended).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -pthread -Wl,--stack,0x200000")
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
