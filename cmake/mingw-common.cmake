# Shared part of the MinGW-w64 toolchain files; MINGW_TRIPLET names the target.
# The -posix compilers are used: GoogleTest and std::thread need their thread model. The
# programs switch to the -win32 ones through this launcher (see LeanPrograms.cmake).
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
set(LEAN_THREADS_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/win32-threads.sh)
