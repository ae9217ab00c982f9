# The coverage tree (IPC_COVERAGE): every object instrumented for GCC's counts, and every
# executable linked with coverage-counts.c, so that it writes them after its static objects'
# destructors and also when it aborts.

# --coverage's two halves: the driver would add them after every option, and the counts' writer
# below could not turn them off.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-fprofile-arcs;-ftest-coverage>")
add_link_options(--coverage)

add_library(coverage_counts OBJECT ${CMAKE_CURRENT_LIST_DIR}/coverage-counts.c)
# What writes the counts counts nothing itself.
target_compile_options(coverage_counts PRIVATE -fno-profile-arcs -fno-test-coverage)

# coverage_counts_in(FOLDER): links the executables of FOLDER and of the folders below it.
function(coverage_counts_in folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
      target_link_libraries(${target} PRIVATE coverage_counts)
      # The run time's own call at exit, from a destructor, does nothing.
      target_link_options(${target} PRIVATE -Wl,--wrap=__gcov_exit)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    coverage_counts_in(${below})
  endforeach()
endfunction()
