# How the three programs, the libraries they link and their benchmark twins are built: small
# files that need no DLL beyond the system's.
#
# lean_target(TARGET)
#   - The -win32 thread model of the MinGW-w64 compilers, where the toolchain offers it
#     (LEAN_THREADS_LAUNCHER): with -posix the exception run time links the POSIX thread
#     layer, about 40 KiB of a 32-bit program. The tests keep -posix, which GoogleTest and
#     std::thread need; nothing they link from these libraries uses a thread.
#   - Every function and object in a section of its own, so the linker drops what is unused.
#   - 32-bit: unwind tables only where exceptions need them (64-bit code keeps its tables, which
#     the system's own unwinding reads).
#   - A terminate handler that does not print (runtime/terminate.cpp): the run time's own one
#     links in a name demangler and a printf. It is an object of the program, so it comes
#     before the run time's.
#   - Release: stripped when linked.
function(lean_target target)
  if(LEAN_THREADS_LAUNCHER)
    set_target_properties(${target} PROPERTIES
      CXX_COMPILER_LAUNCHER ${LEAN_THREADS_LAUNCHER}
      CXX_LINKER_LAUNCHER ${LEAN_THREADS_LAUNCHER})
  endif()
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL x86)
    target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL EXECUTABLE)
    target_link_libraries(${target} PRIVATE lean_terminate)
    target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:Release>:-s>)
  endif()
endfunction()

add_library(lean_terminate OBJECT ${PROJECT_SOURCE_DIR}/runtime/terminate.cpp)
lean_target(lean_terminate)
